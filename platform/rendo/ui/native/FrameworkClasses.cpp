// Registers the framework's Objective-C classes after AppKit's.

#include "platform/rendo/ui/native/FrameworkClasses.h"

#include "platform/objc/Loader.h"

namespace rendo::native {

namespace {

void registerFrameworkClasses() {
    registerFrameworkViewClasses();
    registerFrameworkWindowClasses();
    registerToolbarDelegateClass();
}

objc::ClassLoader s_frameworkClassesLoader { objc::LoadOrder::Framework, &registerFrameworkClasses };

} // namespace

} // namespace rendo::native
