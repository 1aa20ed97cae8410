#include "platform/cocoa/appkit/panels/AlertButton.h"

#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/ObjC.h"

namespace cocoa::appkit {

namespace {

struct ButtonIvars {
    Retained title, keyEquivalent;
    NSInteger tag { 0 };
    NSInteger state { 0 };
    NSUInteger modifierMask { 0 };
    bool destructive { false };
    bool hidden { false };
};

objc::Ivars<ButtonIvars> s_button;

Retained copied(id value) {
    return Retained::adopt(objc::send<id>(value, "copy"_sel));
}

void registerAlertButton() {
    objc::ClassBuilder("KIVOAlertButton", "NSObject")
        .storage(s_button)
        .method("title", [](id self, SEL) { return s_button(self).title.get(); })
        .method("setTitle:", [](id self, SEL, id title) { s_button(self).title = copied(title); })
        .method("keyEquivalent", [](id self, SEL) { return s_button(self).keyEquivalent.get(); })
        .method("setKeyEquivalent:", [](id self, SEL, id key) { s_button(self).keyEquivalent = copied(key); })
        .method("hasDestructiveAction", [](id self, SEL) { return BOOL(s_button(self).destructive); })
        .method("setHasDestructiveAction:",
                [](id self, SEL, BOOL destructive) { s_button(self).destructive = destructive; })
        .method("keyEquivalentModifierMask", [](id self, SEL) { return s_button(self).modifierMask; })
        .method("setKeyEquivalentModifierMask:",
                [](id self, SEL, NSUInteger mask) { s_button(self).modifierMask = mask; })
        .method("isHidden", [](id self, SEL) { return BOOL(s_button(self).hidden); })
        .method("setHidden:", [](id self, SEL, BOOL hidden) { s_button(self).hidden = hidden; })
        .method("tag", [](id self, SEL) { return s_button(self).tag; })
        .method("setTag:", [](id self, SEL, NSInteger tag) { s_button(self).tag = tag; })
        .method("state", [](id self, SEL) { return s_button(self).state; })
        .method("setState:", [](id self, SEL, NSInteger state) { s_button(self).state = state; })
        .registerClass();
}

objc::ClassLoader s_loader { objc::LoadOrder::Late, &registerAlertButton };

} // namespace

id makeAlertButton(const std::string& title, NSInteger tag) {
    id button = objc::send<id>(
        objc::send<id>(reinterpret_cast<id>(objc_getClass("KIVOAlertButton")), "alloc"_sel), "init"_sel);
    s_button(button).title = Retained(makeNSString(title));
    s_button(button).keyEquivalent = Retained(makeNSString(""));
    s_button(button).tag = tag;
    return button;
}

std::string alertButtonTitle(id button) {
    return toStdString(s_button(button).title.get());
}

std::string alertButtonKeyEquivalent(id button) {
    return toStdString(s_button(button).keyEquivalent.get());
}

bool alertButtonIsDestructive(id button) {
    return s_button(button).destructive;
}

bool alertButtonIsHidden(id button) {
    return s_button(button).hidden;
}

bool alertButtonIsOn(id button) {
    return s_button(button).state == 1;
}

void setAlertButtonState(id button, bool on) {
    s_button(button).state = on ? 1 : 0;
}

} // namespace cocoa::appkit
