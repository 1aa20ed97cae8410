#include "bridge/support/FrameworkConstants.h"

#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/support/ObjCValues.h"
#include "bridge/support/UtilSupport.h"
#include "platform/cocoa/corefoundation/CFBundle.h"
#include "platform/rendo/system/System.h"

namespace KIVO {

namespace {

// The framework's bundle at its system place, released when this goes; nil when it cannot be made.
class FrameworkBundle {
public:
    explicit FrameworkBundle(const rendo::String& framework) {
        objc::AutoreleasePool pool;
        id url = objc::send<id>(
            Foundation::NSURLClass, "fileURLWithPath:isDirectory:"_sel,
            Foundation::NSString("/System/Library/Frameworks/" + framework + ".framework"), BOOL(YES));
        m_bundle = CFBundleCreate(kCFAllocatorDefault, url);
    }
    ~FrameworkBundle() {
        if (m_bundle)
            CFRelease(m_bundle);
    }
    FrameworkBundle(const FrameworkBundle&) = delete;
    FrameworkBundle& operator=(const FrameworkBundle&) = delete;

    explicit operator bool() const { return m_bundle != nullptr; }
    void* dataPointer(const rendo::String& name) const {
        objc::AutoreleasePool pool;
        return CFBundleGetDataPointerForName(m_bundle, Foundation::NSString(name));
    }

private:
    CFBundleRef m_bundle { nullptr };
};

rendo::String infoString(const char* key) {
    id bundle = objc::send<id>(Foundation::NSBundleClass(), "mainBundle"_sel);
    return RendoValue(objc::send<id>(bundle, "objectForInfoDictionaryKey:"_sel, Foundation::NSString(key)))
        .StringValue();
}

} // namespace

void* constantPointer(const rendo::String& name, const rendo::String& framework) {
    FrameworkBundle bundle(framework);
    if (!bundle) {
        rendo::System::DebugLog(
            "KIVO.constantPointer unable to get the constant value as we couldn't load the bundle.");
        return nullptr;
    }
    return bundle.dataPointer(name);
}

double CGFloatConstant(const rendo::String& name) {
    if (auto* value = static_cast<const double*>(constantPointer(name, "Cocoa")))
        return *value;
    rendo::System::DebugLog("KIVO.CGFloatConstant unable to get the constant value for " + quoted(name) +
                            ".");
    return 0;
}

rendo::String constantString(const rendo::String& name, const rendo::String& framework) {
    FrameworkBundle bundle(framework);
    if (!bundle) {
        rendo::System::DebugLog(
            "KIVO.constantString unable to get the constant value as we couldn't load the bundle.");
        return "";
    }
    auto* constant = static_cast<const id*>(bundle.dataPointer(name));
    if (!constant) {
        rendo::System::DebugLog(
            "KIVO.constantString unable to get the constant value as we couldn't find the key " +
            quoted(name) + " in " + quoted(framework) + ".");
        return "";
    }
    return Foundation::textOf(*constant);
}

rendo::String infoPublisherName(const rendo::Ref<rendo::Application>&) {
    return infoString("VqARPublisherName");
}

rendo::String infoPublisherURL(const rendo::Ref<rendo::Application>&) {
    return infoString("VqARPublisherURL");
}

rendo::String infoPublisherSupportEmail(const rendo::Ref<rendo::Application>&) {
    return infoString("VqARPublisherSupportEmail");
}

rendo::String infoCopyright(const rendo::Ref<rendo::Application>&) {
    return infoString("NSHumanReadableCopyright");
}

} // namespace KIVO
