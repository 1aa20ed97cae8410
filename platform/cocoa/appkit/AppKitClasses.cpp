// Registers AppKit's stand-in classes, each superclass before its subclasses.

#include "platform/cocoa/appkit/detail/Registration.h"
#include "platform/objc/Loader.h"

namespace cocoa::appkit {

namespace {

void registerAppKitClasses() {
    registerResponderClass();
    registerViewClass();
    registerTitlebarClasses();
    registerWindowTabClasses();
    registerWindowClass();
    registerApplicationClass();
    registerEventClass();
    registerDraggingInfoClass();
    registerScreenClass();
    registerAppearanceClass();
}

objc::ClassLoader s_appKitClassesLoader { objc::LoadOrder::AppKit, &registerAppKitClasses };

} // namespace

} // namespace cocoa::appkit
