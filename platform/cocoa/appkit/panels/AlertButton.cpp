#include "platform/cocoa/appkit/panels/AlertButton.h"

#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/ObjC.h"

namespace cocoa::appkit {

namespace {

struct AlertButtonIvars {
    Retained title, keyEquivalent;
    NSInteger tag { 0 };
    NSInteger state { 0 };
    NSUInteger modifierMask { 0 };
    bool destructive { false };
    bool hidden { false };
};

objc::Ivars<AlertButtonIvars> s_alertButton;

void registerAlertButton() {
    objc::ClassBuilder("KIVOAlertButton", "NSObject")
        .storage(s_alertButton)
        .method("title", [](id self, SEL) { return s_alertButton(self).title.get(); })
        .method("setTitle:",
                [](id self, SEL, id title) { s_alertButton(self).title = Retained::copyOf(title); })
        .method("keyEquivalent", [](id self, SEL) { return s_alertButton(self).keyEquivalent.get(); })
        .method("setKeyEquivalent:",
                [](id self, SEL, id key) { s_alertButton(self).keyEquivalent = Retained::copyOf(key); })
        .method("hasDestructiveAction", [](id self, SEL) { return BOOL(s_alertButton(self).destructive); })
        .method("setHasDestructiveAction:",
                [](id self, SEL, BOOL destructive) { s_alertButton(self).destructive = destructive; })
        .method("keyEquivalentModifierMask", [](id self, SEL) { return s_alertButton(self).modifierMask; })
        .method("setKeyEquivalentModifierMask:",
                [](id self, SEL, NSUInteger mask) { s_alertButton(self).modifierMask = mask; })
        .method("isHidden", [](id self, SEL) { return BOOL(s_alertButton(self).hidden); })
        .method("setHidden:", [](id self, SEL, BOOL hidden) { s_alertButton(self).hidden = hidden; })
        .method("tag", [](id self, SEL) { return s_alertButton(self).tag; })
        .method("setTag:", [](id self, SEL, NSInteger tag) { s_alertButton(self).tag = tag; })
        .method("state", [](id self, SEL) { return s_alertButton(self).state; })
        .method("setState:", [](id self, SEL, NSInteger state) { s_alertButton(self).state = state; })
        .registerClass();
}

objc::ClassLoader s_alertButtonLoader { objc::LoadOrder::Late, &registerAlertButton };

} // namespace

id makeAlertButton(const std::string& title, NSInteger tag) {
    id button = objc::send<id>(
        objc::send<id>(reinterpret_cast<id>(objc_getClass("KIVOAlertButton")), "alloc"_sel), "init"_sel);
    s_alertButton(button).title = Retained(makeNSString(title));
    s_alertButton(button).keyEquivalent = Retained(makeNSString(""));
    s_alertButton(button).tag = tag;
    return button;
}

std::string alertButtonTitle(id button) {
    return toStdString(s_alertButton(button).title.get());
}

std::string alertButtonKeyEquivalent(id button) {
    return toStdString(s_alertButton(button).keyEquivalent.get());
}

NSUInteger alertButtonModifierMask(id button) {
    return s_alertButton(button).modifierMask;
}

bool alertButtonIsDestructive(id button) {
    return s_alertButton(button).destructive;
}

bool alertButtonIsHidden(id button) {
    return s_alertButton(button).hidden;
}

bool alertButtonIsOn(id button) {
    return s_alertButton(button).state == 1;
}

void setAlertButtonState(id button, bool on) {
    s_alertButton(button).state = on ? 1 : 0;
}

} // namespace cocoa::appkit
