// The route of an input event, from Qt to the view that handles it:
//
// | step                    | what happens                                                            |
// |-------------------------|-------------------------------------------------------------------------|
// | Qt delivers it          | to the widget under the pointer, or for keys to Qt's focus widget       |
// | view or window widget   | dispatchInput (here) makes an NSEvent                                   |
// | hosted widget, a child  | its adapter does the same, the NSEvent carrying a copy (HostedWidget.h) |
// | [NSApp sendEvent:]      | local monitors first, then the event's window; crossings skip this and  |
// |                         | go straight to the widget's view                                        |
// | window sendEvent:       | keys: the first responder; a press: the view hit (made first responder  |
// |                         | when it takes the role); drags, releases: the view that took the press; |
// |                         | a scroll or gesture: its latched view; the rest: the view hit           |
// | view's event method     | a framework object's hook (MouseDown, KeyDown, ...) first; untaken, the |
// |                         | adapter hands the copy to the widget Qt gave it to, once                |
// |                         | (passToHostedWidget); what the hosted widgets leave stops at the view's |
// |                         | widget, and goes on along the responder chain: superview, ..., window   |
//
// Focus is the window's first responder: makeFirstResponder: moves Qt's focus to the view's widget
// unless it lies there already, and Qt moving its focus into or out of a hosted widget on its own
// asks makeFirstResponder: (HostedWidget.h).

#include "platform/cocoa/appkit/events/EventDispatch.h"

#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/cocoa/appkit/AppKitHooks.h"
#include "platform/cocoa/appkit/detail/ApplicationState.h"
#include "platform/cocoa/appkit/detail/WindowStorage.h"
#include "platform/cocoa/appkit/events/EventMonitors.h"
#include "platform/cocoa/appkit/events/QtEventTranslation.h"
#include "platform/cocoa/appkit/events/ScrollGesture.h"
#include "platform/objc/ObjC.h"

#include <QApplication>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QWheelEvent>
#include <QWidget>

#include <chrono>

namespace cocoa::appkit {

namespace {

// Qt reports a second click as a double click and no further; AppKit counts on.
class ClickCounter {
public:
    NSInteger press(Qt::MouseButton button, QPoint position) {
        const auto now = std::chrono::steady_clock::now();
        const bool continues =
            button == m_button &&
            now - m_last < std::chrono::milliseconds(QApplication::doubleClickInterval()) &&
            (position - m_position).manhattanLength() < QApplication::startDragDistance();
        m_count = continues ? m_count + 1 : 1;
        m_button = button;
        m_last = now;
        m_position = position;
        return m_count;
    }
    NSInteger count() const { return m_count; }

private:
    Qt::MouseButton m_button { Qt::NoButton };
    std::chrono::steady_clock::time_point m_last;
    QPoint m_position;
    NSInteger m_count { 0 };
};

// A gesture's events come between Qt's begin and end events; AppKit marks them with phases.
struct GestureState {
    NSUInteger type { 0 };
    NSUInteger phase { NSEventPhaseNone };
};

ClickCounter s_clicks;
GestureState s_gesture;

void send(EventData data, std::shared_ptr<HostedInput> hosted = nullptr) {
    data.hostedInput = std::move(hosted);
    sendToApplication(makeEvent(data));
}

EventData mouseData(QWidget& receiver, QMouseEvent& event, id window) {
    EventData data = mouseEventData(event, receiver, window);
    if (event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonDblClick)
        data.clickCount = s_clicks.press(event.button(), event.globalPosition().toPoint());
    else if (event.type() == QEvent::MouseButtonRelease)
        data.clickCount = s_clicks.count();
    return data;
}

NSUInteger gestureType(Qt::NativeGestureType type) {
    switch (type) {
    case Qt::ZoomNativeGesture:
        return NSEventTypeMagnify;
    case Qt::RotateNativeGesture:
        return NSEventTypeRotate;
    case Qt::SmartZoomNativeGesture:
        return NSEventTypeSmartMagnify;
    default:
        return 0;
    }
}

bool dispatchGesture(QWidget& receiver, QNativeGestureEvent& event, id window) {
    switch (event.gestureType()) {
    case Qt::BeginNativeGesture:
        s_gesture = GestureState { 0, NSEventPhaseBegan };
        return true;
    case Qt::EndNativeGesture:
        if (s_gesture.type && s_gesture.type != NSEventTypeSmartMagnify)
            send(gestureEventData(s_gesture.type, event, receiver, window, NSEventPhaseEnded));
        s_gesture = GestureState {};
        return true;
    default:
        break;
    }
    const NSUInteger type = gestureType(event.gestureType());
    if (!type)
        return false;
    const NSUInteger phase = type == NSEventTypeSmartMagnify ? NSEventPhaseNone : s_gesture.phase;
    send(gestureEventData(type, event, receiver, window, phase));
    s_gesture = GestureState { type, phase == NSEventPhaseNone ? NSEventPhaseNone : NSEventPhaseChanged };
    return true;
}

void sendCrossing(QWidget& receiver, NSUInteger type, id view, id window) {
    id event = makeEvent(crossingEventData(type, receiver, window));
    runReporting([&] {
        setCurrentEvent(event);
        objc::send<void>(view, type == NSEventTypeMouseEntered ? "mouseEntered:"_sel : "mouseExited:"_sel,
                         event);
    });
}

} // namespace

void sendPointerCrossing(QWidget& receiver, bool entered, id view) {
    if (id window = windowOfWidget(receiver.window()))
        sendCrossing(receiver, entered ? NSEventTypeMouseEntered : NSEventTypeMouseExited, view, window);
}

void startClickSeriesForTesting() {
    s_clicks = ClickCounter {};
}

void sendToApplication(id event) {
    runReporting([&] {
        if (id monitored = applyLocalMonitors(event))
            objc::send<void>(sharedApplication(), "sendEvent:"_sel, monitored);
    });
}

bool dispatchInput(QWidget& receiver, QEvent& event, id view, std::shared_ptr<HostedInput> hosted) {
    id window = windowOfWidget(receiver.window());
    if (!window)
        return false;
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
        send(mouseData(receiver, static_cast<QMouseEvent&>(event), window), std::move(hosted));
        return true;
    case QEvent::Wheel:
        dispatchScrollInput(receiver, static_cast<QWheelEvent&>(event), window, std::move(hosted));
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        send(keyEventData(static_cast<QKeyEvent&>(event), window), std::move(hosted));
        return true;
    case QEvent::NativeGesture:
        // Taken, it is accepted: Qt hands a gesture nobody accepted on to every parent widget.
        event.setAccepted(dispatchGesture(receiver, static_cast<QNativeGestureEvent&>(event), window));
        return event.isAccepted();
    case QEvent::Enter:
    case QEvent::Leave:
        if (view)
            sendCrossing(receiver,
                         event.type() == QEvent::Enter ? NSEventTypeMouseEntered : NSEventTypeMouseExited,
                         view, window);
        return false;
    default:
        return false;
    }
}

} // namespace cocoa::appkit
