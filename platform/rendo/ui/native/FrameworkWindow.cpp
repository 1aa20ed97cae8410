// RDOWindow and RDOWindowController, the framework's window and the delegate it answers AppKit's
// window messages with. The controller's answers are the framework's defaults: it lets the
// framework window decide closing and leaves sheet positions and full-screen options as proposed.
// The framework window follows moves, activation and the rest through its WindowClient, so that
// code replacing the controller's methods takes nothing from it.

#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/ui/native/FrameworkClasses.h"
#include "platform/rendo/ui/native/KeyCharacters.h"
#include "platform/rendo/ui/native/WindowOwner.h"

namespace rendo::native {

namespace {

struct WindowIvars {
    WindowOwner* owner { nullptr };
    cocoa::Retained controller;
};

struct ControllerIvars {
    WindowOwner* owner { nullptr };
};

objc::Ivars<WindowIvars> s_window;
objc::Ivars<ControllerIvars> s_controller;

constexpr const char* kNotifications[] = {
    "windowWillClose:",
    "windowWillMove:",
    "windowWillStartLiveResize:",
    "windowDidBecomeMain:",
    "windowDidResignMain:",
    "windowDidChangeScreen:",
    "windowDidChangeOcclusionState:",
    "windowWillEnterFullScreen:",
    "windowWillExitFullScreen:",
};

void windowKeyDown(id self, SEL cmd, id event) {
    WindowOwner* owner = s_window(self).owner;
    const String key = frameworkKey(cocoa::toStdString(objc::send<id>(event, "characters"_sel)));
    if (owner && owner->ownerKeyDown(key))
        return;
    objc_super super { self, objc_getClass("NSWindow") };
    objc_msgSendSuper<void>(&super, cmd, event);
}

// Messages that walk the key view loop settle it first; the rest is NSWindow's.
template <typename R, typename... Args> R settlingLoop(id self, SEL cmd, Args... args) {
    if (WindowOwner* owner = s_window(self).owner)
        owner->ownerSettleKeyViewLoop();
    objc_super super { self, objc_getClass("NSWindow") };
    return objc_msgSendSuper<R>(&super, cmd, args...);
}

// Tab and Shift-Tab walk the loop as the window reads now: views may have moved, shown or hidden
// since it was last ordered.
void selectKeyView(id self, SEL cmd, id sender) {
    if (WindowOwner* owner = s_window(self).owner)
        owner->ownerRecalculateKeyViewLoop();
    objc_super super { self, objc_getClass("NSWindow") };
    objc_msgSendSuper<void>(&super, cmd, sender);
}

BOOL canBecomeMain(id self, SEL cmd) {
    if (WindowOwner* owner = s_window(self).owner)
        return owner->ownerCanBecomeMain();
    objc_super super { self, objc_getClass("NSWindow") };
    return objc_msgSendSuper<BOOL>(&super, cmd);
}

void registerControllerClass() {
    objc::ClassBuilder builder("RDOWindowController", "NSWindowController");
    builder.storage(s_controller)
        .method("windowShouldClose:",
                [](id self, SEL, id) -> BOOL {
                    WindowOwner* owner = s_controller(self).owner;
                    return !owner || owner->ownerShouldClose();
                })
        .method("window:willPositionSheet:usingRect:", [](id, SEL, id, id, NSRect rect) { return rect; })
        .method("window:willUseFullScreenPresentationOptions:",
                [](id, SEL, id, NSUInteger options) { return options; });
    for (const char* selector : kNotifications)
        builder.method(selector, [](id, SEL, id) {});
    builder.registerClass();
}

} // namespace

id makeFrameworkWindow(WindowOwner* owner, NSRect contentRect, NSUInteger styleMask) {
    id window = objc::send<id>(objc::send<id>(reinterpret_cast<id>(objc_getClass("RDOWindow")), "alloc"_sel),
                               "initWithContentRect:styleMask:backing:defer:"_sel, contentRect, styleMask,
                               NSUInteger(2), NO);
    id controller = objc::send<id>(reinterpret_cast<id>(objc_getClass("RDOWindowController")), "new"_sel);
    s_controller(controller).owner = owner;
    s_window(window).owner = owner;
    s_window(window).controller = cocoa::Retained::adopt(controller);
    objc::send<void>(window, "setDelegate:"_sel, controller);
    objc::send<void>(window, "setNextResponder:"_sel, controller);
    objc::send<void>(controller, "setWindow:"_sel, window);
    return window;
}

void unbindWindow(id window) {
    s_window(window).owner = nullptr;
    s_controller(s_window(window).controller.get()).owner = nullptr;
}

void registerFrameworkWindowClasses() {
    objc::ClassBuilder("RDOWindow", "NSWindow")
        .storage(s_window)
        .method("keyDown:", &windowKeyDown)
        .method("sendEvent:", &settlingLoop<void, id>)
        .method("initialFirstResponder", &settlingLoop<id>)
        .method("selectNextKeyView:", &selectKeyView)
        .method("selectPreviousKeyView:", &selectKeyView)
        .method("canBecomeKeyWindow", [](id, SEL) -> BOOL { return YES; })
        .method("canBecomeMainWindow", &canBecomeMain)
        .registerClass();
    registerControllerClass();
}

} // namespace rendo::native
