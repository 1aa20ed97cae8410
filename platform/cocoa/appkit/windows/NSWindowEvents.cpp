// NSWindow as the receiver of its events: sendEvent: routes pointer events to the view under the
// pointer (and drags and releases to the view that took the press) and keys to the first responder;
// the window keeps the first responder, with Qt's focus following it, and the key view loop, and
// drags itself when asked.

#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/cocoa/appkit/detail/EventStorage.h"
#include "platform/cocoa/appkit/detail/Registration.h"
#include "platform/cocoa/appkit/detail/ViewStorage.h"
#include "platform/cocoa/appkit/detail/WindowStorage.h"
#include "platform/cocoa/appkit/views/AncestorDrawing.h"
#include "platform/cocoa/appkit/views/HostedWidget.h"
#include "platform/cocoa/appkit/views/KeyViewOrder.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/appkit/views/ViewDrawing.h"
#include "platform/cocoa/appkit/views/ViewTree.h"
#include "platform/cocoa/appkit/views/ViewWidget.h"
#include "platform/cocoa/appkit/windows/WindowNotify.h"
#include "platform/cocoa/appkit/windows/WindowWidget.h"
#include "platform/objc/ObjC.h"

#include <algorithm>
#include <utility>

namespace cocoa::appkit {

namespace {

const char* selectorFor(NSUInteger type) {
    switch (type) {
    case NSEventTypeLeftMouseDown:
        return "mouseDown:";
    case NSEventTypeLeftMouseUp:
        return "mouseUp:";
    case NSEventTypeRightMouseDown:
        return "rightMouseDown:";
    case NSEventTypeRightMouseUp:
        return "rightMouseUp:";
    case NSEventTypeOtherMouseDown:
        return "otherMouseDown:";
    case NSEventTypeOtherMouseUp:
        return "otherMouseUp:";
    case NSEventTypeLeftMouseDragged:
        return "mouseDragged:";
    case NSEventTypeRightMouseDragged:
        return "rightMouseDragged:";
    case NSEventTypeOtherMouseDragged:
        return "otherMouseDragged:";
    case NSEventTypeMouseMoved:
        return "mouseMoved:";
    case NSEventTypeScrollWheel:
        return "scrollWheel:";
    case NSEventTypeKeyDown:
        return "keyDown:";
    case NSEventTypeKeyUp:
        return "keyUp:";
    case NSEventTypeFlagsChanged:
        return "flagsChanged:";
    case NSEventTypeMagnify:
        return "magnifyWithEvent:";
    case NSEventTypeRotate:
        return "rotateWithEvent:";
    case NSEventTypeSmartMagnify:
        return "smartMagnifyWithEvent:";
    default:
        return nullptr;
    }
}

bool isPress(NSUInteger type) {
    return type == NSEventTypeLeftMouseDown || type == NSEventTypeRightMouseDown ||
           type == NSEventTypeOtherMouseDown;
}

bool isDragOrRelease(NSUInteger type) {
    return type == NSEventTypeLeftMouseUp || type == NSEventTypeRightMouseUp ||
           type == NSEventTypeOtherMouseUp || type == NSEventTypeLeftMouseDragged ||
           type == NSEventTypeRightMouseDragged || type == NSEventTypeOtherMouseDragged;
}

bool isRelease(NSUInteger type) {
    return type == NSEventTypeLeftMouseUp || type == NSEventTypeRightMouseUp ||
           type == NSEventTypeOtherMouseUp;
}

bool isKey(NSUInteger type) {
    return type == NSEventTypeKeyDown || type == NSEventTypeKeyUp || type == NSEventTypeFlagsChanged;
}

id hitView(id self, id event) {
    return objc::send<id>(windowData(self).frameView.get(), "hitTest:"_sel,
                          eventData(event).locationInWindow);
}

// A press makes the view under it the first responder when it takes that role.
id pressTarget(id self, id event) {
    id view = hitView(self, event);
    WindowIvars& data = windowData(self);
    data.mouseDownView = cocoa::Retained(view);
    if (view && eventData(event).type == NSEventTypeLeftMouseDown && view != data.firstResponder &&
        objc::send<BOOL>(view, "acceptsFirstResponder"_sel))
        objc::send<BOOL>(self, "makeFirstResponder:"_sel, view);
    return view;
}

cocoa::Retained* latchFor(id self, NSUInteger type) {
    WindowIvars& data = windowData(self);
    if (type == NSEventTypeScrollWheel)
        return &data.scrollLatch;
    if (type == NSEventTypeMagnify || type == NSEventTypeRotate)
        return &data.gestureLatch;
    return nullptr;
}

// Latching: the events of one scroll or gesture, from its began phase to its end (a scroll's
// momentum included), go to the view that received its beginning, wherever the pointer is now.
// An event without phases is the view's under the pointer, and ends any latch.
id latchedTarget(id self, id event, cocoa::Retained& latch) {
    const EventData& data = eventData(event);
    if (data.phase == NSEventPhaseBegan || (!data.phase && !data.momentumPhase)) {
        id view = hitView(self, event);
        latch = data.phase == NSEventPhaseBegan ? cocoa::Retained(view) : cocoa::Retained {};
        return view;
    }
    return latch ? latch.get() : hitView(self, event);
}

// A scroll's latch outlives its touch phase, as momentum may follow; a gesture's ends with it.
bool endsLatch(id event) {
    const EventData& data = eventData(event);
    constexpr NSUInteger ending = NSEventPhaseEnded | NSEventPhaseCancelled;
    return data.type == NSEventTypeScrollWheel ? (data.momentumPhase & ending) != 0
                                               : (data.phase & ending) != 0;
}

id targetFor(id self, id event, NSUInteger type) {
    if (isKey(type))
        return windowData(self).firstResponder;
    if (isPress(type))
        return pressTarget(self, event);
    if (isDragOrRelease(type) && windowData(self).mouseDownView)
        return windowData(self).mouseDownView.get();
    if (cocoa::Retained* latch = latchFor(self, type))
        return latchedTarget(self, event, *latch);
    return hitView(self, event);
}

void sendEvent(id self, SEL, id event) {
    const NSUInteger type = eventData(event).type;
    const char* selector = selectorFor(type);
    if (!selector)
        return;
    cocoa::Retained target(targetFor(self, event, type));
    if (isRelease(type))
        windowData(self).mouseDownView = {};
    if (cocoa::Retained* latch = latchFor(self, type); latch && endsLatch(event))
        *latch = {};
    objc::send<void>(target ? target.get() : self, selector, event);
}

// Qt's focus follows the first responder; where the change came from Qt itself, it is there already.
// The widget is placed first: one waiting out of sight, moved into its host later, lost the focus.
void focusWidgetOf(id self, id responder) {
    // A view an ancestor draws takes its keys through that ancestor's widget.
    QWidget* widget = isView(responder) ? cocoa::widgetOfView(drawingViewOf(responder)) : windowWidget(self);
    if (widget && !holdsQtFocus(responder, *widget))
        widget->setFocus(Qt::OtherFocusReason);
}

// The new first responder, and Qt's focus with it, are in place before becomeFirstResponder, so
// code that runs then (the framework's GotFocus) sees one focus. Owner code run by the resignation
// or the becoming may choose another first responder; its choice stands.
BOOL makeFirstResponder(id self, SEL, id responder) {
    WindowIvars& data = windowData(self);
    id current = data.firstResponder;
    id next = responder ? responder : self;
    if (next == current)
        return YES;
    if (responder && !objc::send<BOOL>(responder, "acceptsFirstResponder"_sel))
        return NO;
    if (current && !objc::send<BOOL>(current, "resignFirstResponder"_sel))
        return NO;
    if (data.firstResponder != current)
        return data.firstResponder == next;
    data.firstResponder = next;
    if (isView(current))
        invalidateFocusRing(current);
    focusWidgetOf(self, next);
    if (responder && !objc::send<BOOL>(responder, "becomeFirstResponder"_sel)) {
        if (data.firstResponder == next) {
            data.firstResponder = self;
            focusWidgetOf(self, self);
        }
        return NO;
    }
    if (isView(next) && data.firstResponder == next)
        invalidateFocusRing(next);
    return YES;
}

// The first view after `from` along the key view loop (nextKeyView, or previousKeyView going back)
// that can become the key view; nil when none can.
id alongLoop(id from, bool forward) {
    const SEL step = forward ? "nextKeyView"_sel : "previousKeyView"_sel;
    for (id view = objc::send<id>(from, step); view && view != from; view = objc::send<id>(view, step))
        if (objc::send<BOOL>(view, "canBecomeKeyView"_sel))
            return view;
    return nil;
}

// Where the loop starts when no view has the focus: the initial first responder, going forward, or
// the view before it, going back.
id loopStart(id self, bool forward) {
    id initial = windowData(self).initialFirstResponder;
    if (!initial)
        return nil;
    if (forward && objc::send<BOOL>(initial, "canBecomeKeyView"_sel))
        return initial;
    return alongLoop(initial, forward);
}

// The next view of the key view loop from the responder; without a loop, the next of the window's
// views in reading order (the content's, then the toolbar's) that can become the key view.
id keyViewAfter(id self, id responder, bool forward) {
    if (id next = isView(responder) ? alongLoop(responder, forward) : loopStart(self, forward))
        return next;
    std::vector<id> views = keyViewsOfWindow(self);
    if (!forward)
        std::ranges::reverse(views);
    // Without the responder among them, the search starts at the first.
    const auto found = std::ranges::find(views, responder);
    const std::size_t first = found == views.end() ? 0 : std::size_t(found - views.begin()) + 1;
    for (std::size_t step = 0; step < views.size(); ++step)
        if (id view = views[(first + step) % views.size()]; objc::send<BOOL>(view, "canBecomeKeyView"_sel))
            return view;
    return nil;
}

// The new key view, its focus ring included, is scrolled into sight within its scroll views first:
// a hosted widget that took Qt's focus out of sight lost it again when scrolling brought it back.
// The view's bounds alone stopped where the view touched the sight's edge, its ring cut away.
void selectKeyView(id self, bool forward) {
    id next = keyViewAfter(self, windowData(self).firstResponder, forward);
    if (!next)
        return;
    if (isView(next)) {
        id seen = focusRingViewOf(next);
        const NSRect ringed =
            NSInsetRect(objc::send<NSRect>(seen, "bounds"_sel), -kFocusRingWidth, -kFocusRingWidth);
        objc::send<BOOL>(seen, "scrollRectToVisible:"_sel, ringed);
    }
    objc::send<BOOL>(self, "makeFirstResponder:"_sel, next);
}

void keyDown(id self, SEL cmd, id event) {
    const std::string& characters = eventData(event).characters;
    if (characters == "\t" || characters == "\x19") {
        // Sent as messages, so that a window that orders its loop first (the framework's) is asked.
        const bool forward =
            characters == "\t" && !(eventData(event).modifierFlags & NSEventModifierFlagShift);
        objc::send<void>(self, forward ? "selectNextKeyView:"_sel : "selectPreviousKeyView:"_sel, nil);
        return;
    }
    objc_super super { self, objc_getClass("NSResponder") };
    objc_msgSendSuper<void>(&super, cmd, event);
}

void performWindowDrag(id self, SEL, id) {
    if (!windowData(self).movable)
        return;
    announce(self, "NSWindowWillMoveNotification", "windowWillMove:");
    if (WindowWidget* widget = windowData(self).widget)
        widget->startMove();
}

void addResponderMethods(objc::ClassBuilder& builder) {
    builder.method("sendEvent:", &sendEvent)
        .method("firstResponder", [](id self, SEL) { return windowData(self).firstResponder; })
        .method("makeFirstResponder:", &makeFirstResponder)
        .method("initialFirstResponder", [](id self, SEL) { return windowData(self).initialFirstResponder; })
        .method("setInitialFirstResponder:",
                [](id self, SEL, id view) { windowData(self).initialFirstResponder = view; })
        .method("acceptsFirstResponder", [](id, SEL) -> BOOL { return YES; })
        .method("keyDown:", &keyDown)
        .method("selectNextKeyView:", [](id self, SEL, id) { selectKeyView(self, true); })
        .method("selectPreviousKeyView:", [](id self, SEL, id) { selectKeyView(self, false); });
}

// Events no view took: with a movable background, a press and a drag move the window.
void addBackgroundDragMethods(objc::ClassBuilder& builder) {
    builder.method("performWindowDragWithEvent:", &performWindowDrag)
        .method("mouseDown:",
                [](id self, SEL, id) {
                    windowData(self).backgroundDrag = windowData(self).movableByWindowBackground;
                })
        .method("mouseDragged:",
                [](id self, SEL, id event) {
                    if (!std::exchange(windowData(self).backgroundDrag, false))
                        return;
                    objc::send<void>(self, "performWindowDragWithEvent:"_sel, event);
                })
        .method("mouseUp:", [](id self, SEL, id) { windowData(self).backgroundDrag = false; });
}

} // namespace

void forgetViewsUnder(id window, id view) {
    WindowIvars& data = windowData(window);
    id responder = data.firstResponder;
    // A first responder that leaves the window stops being one, even if it would rather not.
    if (isView(responder) && objc::send<BOOL>(responder, "isDescendantOf:"_sel, view) &&
        !objc::send<BOOL>(window, "makeFirstResponder:"_sel, nil))
        data.firstResponder = window;
    for (cocoa::Retained* held : { &data.mouseDownView, &data.scrollLatch, &data.gestureLatch })
        if (held->get() && objc::send<BOOL>(held->get(), "isDescendantOf:"_sel, view))
            *held = {};
    id initial = data.initialFirstResponder;
    if (initial && objc::send<BOOL>(initial, "isDescendantOf:"_sel, view))
        data.initialFirstResponder = nil;
}

void addWindowEventMethods(objc::ClassBuilder& builder) {
    addResponderMethods(builder);
    addBackgroundDragMethods(builder);
}

} // namespace cocoa::appkit
