// The one loader of Foundation's system classes. It runs after the value classes (which these
// build on) and before the loaders of AppKit and the framework, which may ask these classes while
// they register.

#include "platform/cocoa/foundation/system/detail/SystemRegistration.h"
#include "platform/objc/Loader.h"

namespace cocoa::detail {

namespace {

void registerSystemClasses() {
    registerAvailabilityChecks();
    registerPropertyListSerialization();
    registerPropertyListCollections();
    registerProcessInfo();
    registerURLClass();
    registerFileManager();
    registerNotificationClass();
    registerNotificationCenter();
    registerLocaleClass();
    registerBundleClass();
    registerUserDefaults();
    registerByteCountFormatter();
    registerUUIDClass();
    registerKeyedArchiver();
    registerKeyedUnarchiver();
    registerAppleEventDescriptor();
    registerAppleScript();
}

objc::ClassLoader s_systemClassesLoader { objc::LoadOrder::CoreGraphics, &registerSystemClasses };

} // namespace

} // namespace cocoa::detail
