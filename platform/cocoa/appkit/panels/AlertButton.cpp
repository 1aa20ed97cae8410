#include "platform/cocoa/appkit/panels/AlertButton.h"

#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/ObjC.h"

namespace cocoa::appkit {

id makeAlertButton(const std::string& title, NSInteger tag) {
    id button = objc::send<id>(objc::send<id>(reinterpret_cast<id>(objc_getClass("NSButton")), "alloc"_sel),
                               "initWithFrame:"_sel, NSMakeRect(0, 0, 0, 0));
    objc::send<void>(button, "setTitle:"_sel, makeNSString(title));
    objc::send<void>(button, "setTag:"_sel, tag);
    return button;
}

std::string alertButtonTitle(id button) {
    return toStdString(objc::send<id>(button, "title"_sel));
}

std::string alertButtonKeyEquivalent(id button) {
    return toStdString(objc::send<id>(button, "keyEquivalent"_sel));
}

NSUInteger alertButtonModifierMask(id button) {
    return objc::send<NSUInteger>(button, "keyEquivalentModifierMask"_sel);
}

bool alertButtonIsDestructive(id button) {
    return objc::send<BOOL>(button, "hasDestructiveAction"_sel);
}

bool alertButtonIsHidden(id button) {
    return objc::send<BOOL>(button, "isHidden"_sel);
}

bool alertButtonIsOn(id button) {
    return objc::send<NSInteger>(button, "state"_sel) == 1;
}

void setAlertButtonState(id button, bool on) {
    objc::send<void>(button, "setState:"_sel, NSInteger(on ? 1 : 0));
}

} // namespace cocoa::appkit
