#include "kit/util/FrameworkConstants.h"

#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "platform/cocoa/corefoundation/CFBundle.h"
#include "platform/rendo/system/System.h"

namespace KIVO {

void* constantPointer(const rendo::String& name, const rendo::String& framework) {
    objc::AutoreleasePool pool;
    id url = objc::send<id>(Foundation::NSURLClass, "fileURLWithPath:isDirectory:"_sel,
                            Foundation::NSString("/System/Library/Frameworks/" + framework + ".framework"),
                            BOOL(YES));
    CFBundleRef bundle = CFBundleCreate(kCFAllocatorDefault, url);
    if (!bundle) {
        rendo::System::DebugLog(
            "KIVO.constantPointer unable to get the constant value as we couldn't load the bundle.");
        return nullptr;
    }
    void* symbol = CFBundleGetDataPointerForName(bundle, Foundation::NSString(name));
    CFRelease(bundle);
    return symbol;
}

double CGFloatConstant(const rendo::String& name) {
    if (auto* value = static_cast<const double*>(constantPointer(name, "Cocoa")))
        return *value;
    rendo::System::DebugLog("KIVO.CGFloatConstant unable to get the constant value for \"" + name + "\".");
    return 0;
}

} // namespace KIVO
