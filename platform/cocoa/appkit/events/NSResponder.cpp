// NSResponder: the chain events and actions travel along. An event method a responder does not
// override passes the event to its next responder; a key nobody takes ends in a beep.

#include "platform/cocoa/appkit/detail/Registration.h"
#include "platform/cocoa/appkit/detail/ViewStorage.h"
#include "platform/objc/ObjC.h"

#include <QApplication>

namespace cocoa::appkit {

namespace {

objc::Ivars<ResponderIvars> s_responder;

constexpr const char* kEventMethods[] = {
    "mouseDown:",         "mouseDragged:",
    "mouseUp:",           "rightMouseDown:",
    "rightMouseDragged:", "rightMouseUp:",
    "otherMouseDown:",    "otherMouseDragged:",
    "otherMouseUp:",      "mouseMoved:",
    "mouseEntered:",      "mouseExited:",
    "scrollWheel:",       "keyUp:",
    "flagsChanged:",      "magnifyWithEvent:",
    "rotateWithEvent:",   "smartMagnifyWithEvent:",
    "swipeWithEvent:",    "cursorUpdate:",
};

void passOn(id self, SEL cmd, id event) {
    if (id next = s_responder(self).nextResponder)
        objc_msgSend<void>(next, cmd, event);
}

void responderKeyDown(id self, SEL cmd, id event) {
    if (id next = s_responder(self).nextResponder)
        objc_msgSend<void>(next, cmd, event);
    else
        objc_msgSend<void>(self, "noResponderFor:"_sel, cmd);
}

BOOL tryToPerform(id self, SEL, SEL action, id object) {
    if (objc_msgSend<BOOL>(self, "respondsToSelector:"_sel, action)) {
        objc_msgSend<void>(self, action, object);
        return YES;
    }
    return objc_msgSend<BOOL>(s_responder(self).nextResponder, "tryToPerform:with:"_sel, action, object);
}

} // namespace

objc::Ivars<ResponderIvars>& responderStorage() {
    return s_responder;
}

void registerResponderClass() {
    objc::ClassBuilder builder("NSResponder", "NSObject");
    builder.storage(s_responder)
        .method("nextResponder", [](id self, SEL) { return s_responder(self).nextResponder; })
        .method("setNextResponder:", [](id self, SEL, id next) { s_responder(self).nextResponder = next; })
        .method("acceptsFirstResponder", [](id, SEL) -> BOOL { return NO; })
        .method("becomeFirstResponder", [](id, SEL) -> BOOL { return YES; })
        .method("resignFirstResponder", [](id, SEL) -> BOOL { return YES; })
        .method("keyDown:", &responderKeyDown)
        .method("noResponderFor:",
                [](id, SEL, SEL event) {
                    if (event == "keyDown:"_sel)
                        QApplication::beep();
                })
        .method("tryToPerform:with:", &tryToPerform);
    for (const char* selector : kEventMethods)
        builder.method(selector, &passOn);
    builder.registerClass();
}

} // namespace cocoa::appkit
