#include "platform/cocoa/corefoundation/CFBundle.h"

#include "platform/cocoa/corefoundation/FrameworkSymbols.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/cocoa/foundation/system/detail/FileURL.h"
#include "platform/objc/ObjC.h"

#include <QDir>
#include <QFileInfo>

namespace {

struct BundleIvars {
    // One of the two: a system framework, or the NSBundle of a folder.
    const cocoa::cf::Framework* framework { nullptr };
    cocoa::Retained bundle;
};

objc::Ivars<BundleIvars> s_bundle;

void registerBundleClass() {
    objc::ClassBuilder("CFBundle", "NSObject").storage(s_bundle).registerClass();
}

objc::ClassLoader s_cfBundleLoader { objc::LoadOrder::Late, &registerBundleClass };

id asId(CFBundleRef bundle) {
    if (!bundle)
        objc::raise(objc::kInvalidArgumentException, "a CFBundle function was called with NULL");
    return reinterpret_cast<id>(bundle);
}

CFBundleRef newBundle(const cocoa::cf::Framework* framework, id nsBundle) {
    id bundle = objc::send<id>(objc::send<id>(reinterpret_cast<id>(objc_getClass("CFBundle")), "alloc"_sel),
                               "init"_sel);
    s_bundle(bundle).framework = framework;
    s_bundle(bundle).bundle = cocoa::Retained(nsBundle);
    return reinterpret_cast<CFBundleRef>(bundle);
}

QString frameworkPath(const cocoa::cf::Framework& framework) {
    return QStringLiteral("/System/Library/Frameworks/%1.framework").arg(QLatin1String(framework.name));
}

} // namespace

CFBundleRef CFBundleCreate(CFAllocatorRef, CFURLRef bundleURL) {
    QString path = cocoa::detail::filePathOf(bundleURL);
    if (path.isEmpty())
        return nullptr;
    path = QDir::cleanPath(path);
    if (const cocoa::cf::Framework* framework = cocoa::cf::systemFrameworkAt(path.toStdString()))
        return newBundle(framework, nil);
    if (!QFileInfo(path).isDir())
        return nullptr;
    id nsBundle = objc::send<id>(reinterpret_cast<id>(objc_getClass("NSBundle")), "bundleWithPath:"_sel,
                                 cocoa::fromQString(path));
    return nsBundle ? newBundle(nullptr, nsBundle) : nullptr;
}

CFBundleRef CFBundleGetMainBundle() {
    // Made once and kept, as the main bundle is.
    static CFBundleRef mainBundle =
        newBundle(nullptr, objc::send<id>(reinterpret_cast<id>(objc_getClass("NSBundle")), "mainBundle"_sel));
    return mainBundle;
}

CFStringRef CFBundleGetIdentifier(CFBundleRef bundle) {
    const BundleIvars& ivars = s_bundle(asId(bundle));
    if (ivars.framework)
        return cocoa::constantString(ivars.framework->identifier);
    return objc::send<id>(ivars.bundle.get(), "bundleIdentifier"_sel);
}

CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle) {
    const BundleIvars& ivars = s_bundle(asId(bundle));
    if (ivars.framework)
        return objc_retain(cocoa::detail::makeFileURL(frameworkPath(*ivars.framework), true));
    return objc_retain(objc::send<id>(ivars.bundle.get(), "bundleURL"_sel));
}

CFTypeRef CFBundleGetValueForInfoDictionaryKey(CFBundleRef bundle, CFStringRef key) {
    const BundleIvars& ivars = s_bundle(asId(bundle));
    if (!ivars.framework)
        return objc::send<id>(ivars.bundle.get(), "objectForInfoDictionaryKey:"_sel, key);
    const std::string name = cocoa::toStdString(key);
    if (name == "CFBundleIdentifier")
        return cocoa::constantString(ivars.framework->identifier);
    if (name == "CFBundleName")
        return cocoa::constantString(ivars.framework->name);
    return nullptr;
}

void* CFBundleGetDataPointerForName(CFBundleRef bundle, CFStringRef symbolName) {
    const BundleIvars& ivars = s_bundle(asId(bundle));
    if (!ivars.framework || !symbolName)
        return nullptr;
    return const_cast<void*>(cocoa::cf::dataPointer(*ivars.framework, cocoa::toStdString(symbolName)));
}
