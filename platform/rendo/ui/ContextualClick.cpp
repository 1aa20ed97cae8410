#include "platform/rendo/ui/ContextualClick.h"

#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/ui/native/FrameworkClasses.h"

namespace rendo {

namespace native {

bool isContextualPress(id event) {
    if (!event)
        return false;
    const NSUInteger type = objc::send<NSUInteger>(event, "type"_sel);
    const bool control = objc::send<NSUInteger>(event, "modifierFlags"_sel) & NSEventModifierFlagControl;
    return type == NSEventTypeRightMouseDown || (type == NSEventTypeLeftMouseDown && control);
}

} // namespace native

bool IsContextualClick() {
    id application =
        objc::send<id>(reinterpret_cast<id>(objc_getClass("NSApplication")), "sharedApplication"_sel);
    return native::isContextualPress(objc::send<id>(application, "currentEvent"_sel));
}

} // namespace rendo
