#include "platform/cocoa/appkit/events/QtEventTranslation.h"

#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/cocoa/appkit/events/KeyCodes.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>

#include <optional>

namespace cocoa::appkit {

namespace {

// Wheel notches of 15 degrees are AppKit's lines.
constexpr double kDegreesPerLine = 15;

// Forgets the answer whenever the event loop turns (its dispatcher wakes or is about to wait), which
// is how input reaches the application.
class ModifierAnswer final : public QObject {
public:
    explicit ModifierAnswer(QCoreApplication& application)
        : QObject(&application) {
        auto* dispatcher = QAbstractEventDispatcher::instance(application.thread());
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, &ModifierAnswer::forget);
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &ModifierAnswer::forget);
    }

    Qt::KeyboardModifiers held() {
        if (!m_held)
            m_held = QGuiApplication::queryKeyboardModifiers();
        return *m_held;
    }

private:
    void forget() { m_held.reset(); }

    std::optional<Qt::KeyboardModifiers> m_held;
};

EventData baseData(NSUInteger type, NSPoint location, Qt::KeyboardModifiers modifiers, id window) {
    EventData data;
    data.type = type;
    data.locationInWindow = location;
    data.modifierFlags = modifierFlagsFrom(modifiers);
    data.timestamp = currentTimestamp();
    data.window = window;
    return data;
}

NSInteger buttonNumber(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return 0;
    case Qt::RightButton:
        return 1;
    case Qt::MiddleButton:
        return 2;
    default:
        return 3;
    }
}

NSUInteger buttonType(Qt::MouseButton button, NSUInteger left, NSUInteger right, NSUInteger other) {
    return button == Qt::LeftButton ? left : button == Qt::RightButton ? right : other;
}

NSUInteger mouseType(const QMouseEvent& event) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return buttonType(event.button(), NSEventTypeLeftMouseDown, NSEventTypeRightMouseDown,
                          NSEventTypeOtherMouseDown);
    case QEvent::MouseButtonRelease:
        return buttonType(event.button(), NSEventTypeLeftMouseUp, NSEventTypeRightMouseUp,
                          NSEventTypeOtherMouseUp);
    default:
        if (!event.buttons())
            return NSEventTypeMouseMoved;
        return event.buttons() & Qt::LeftButton    ? NSEventTypeLeftMouseDragged
               : event.buttons() & Qt::RightButton ? NSEventTypeRightMouseDragged
                                                   : NSEventTypeOtherMouseDragged;
    }
}

std::string charactersIgnoringModifiers(const QKeyEvent& event) {
    std::string special = specialKeyCharacters(event.key());
    if (!special.empty())
        return special;
    if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) {
        const char letter = char('a' + (event.key() - Qt::Key_A));
        return std::string(1, event.modifiers() & Qt::ShiftModifier ? char(letter - 'a' + 'A') : letter);
    }
    const QString text = event.text();
    return !text.isEmpty() && text.at(0).isPrint() ? text.toStdString() : std::string();
}

} // namespace

NSUInteger modifierFlagsFrom(Qt::KeyboardModifiers modifiers) {
    NSUInteger flags = 0;
    if (modifiers & Qt::ShiftModifier)
        flags |= NSEventModifierFlagShift;
    if (modifiers & Qt::ControlModifier)
        flags |= NSEventModifierFlagCommand;
    if (modifiers & Qt::AltModifier)
        flags |= NSEventModifierFlagOption;
    if (modifiers & Qt::MetaModifier)
        flags |= NSEventModifierFlagControl;
    if (modifiers & Qt::KeypadModifier)
        flags |= NSEventModifierFlagNumericPad;
    return flags;
}

Qt::KeyboardModifiers qtModifiersFrom(NSUInteger flags) {
    Qt::KeyboardModifiers modifiers;
    if (flags & NSEventModifierFlagShift)
        modifiers |= Qt::ShiftModifier;
    if (flags & NSEventModifierFlagCommand)
        modifiers |= Qt::ControlModifier;
    if (flags & NSEventModifierFlagOption)
        modifiers |= Qt::AltModifier;
    if (flags & NSEventModifierFlagControl)
        modifiers |= Qt::MetaModifier;
    return modifiers;
}

NSPoint windowLocation(const QWidget& receiver, const QPointF& position) {
    const QWidget* top = receiver.window();
    const QPointF inTop = position + QPointF(receiver.mapTo(top, QPoint()));
    return NSMakePoint(inTop.x(), top->height() - inTop.y());
}

EventData mouseEventData(const QMouseEvent& event, const QWidget& receiver, id window) {
    EventData data =
        baseData(mouseType(event), windowLocation(receiver, event.position()), event.modifiers(), window);
    data.buttonNumber = buttonNumber(event.button());
    data.clickCount = 1;
    return data;
}

Qt::KeyboardModifiers heldModifiers() {
    static QPointer<ModifierAnswer> s_answer;
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!application)
        return Qt::NoModifier;
    if (!s_answer)
        s_answer = new ModifierAnswer(*application);
    return s_answer->held();
}

EventData crossingEventData(NSUInteger type, const QWidget& receiver, id window) {
    return baseData(type, windowLocation(receiver, QPointF(receiver.mapFromGlobal(QCursor::pos()))),
                    heldModifiers(), window);
}

EventData wheelEventData(const QWheelEvent& event, const QWidget& receiver, id window) {
    EventData data = baseData(NSEventTypeScrollWheel, windowLocation(receiver, event.position()),
                              event.modifiers(), window);
    QPointF lines = QPointF(event.angleDelta()) / 8.0 / kDegreesPerLine;
    data.hasPreciseScrollingDeltas = !event.pixelDelta().isNull();
    // As AppKit delivers it, a mouse wheel turned with Shift held scrolls sideways.
    if (!data.hasPreciseScrollingDeltas && (event.modifiers() & Qt::ShiftModifier) && lines.x() == 0)
        lines = QPointF(lines.y(), 0);
    const QPointF scrolling = data.hasPreciseScrollingDeltas ? QPointF(event.pixelDelta()) : lines;
    data.scrollingDeltaX = scrolling.x();
    data.scrollingDeltaY = scrolling.y();
    data.deltaX = lines.x();
    data.deltaY = lines.y();
    switch (event.phase()) {
    case Qt::ScrollBegin:
        data.phase = NSEventPhaseBegan;
        break;
    case Qt::ScrollUpdate:
        data.phase = NSEventPhaseChanged;
        break;
    case Qt::ScrollEnd:
        data.phase = NSEventPhaseEnded;
        break;
    case Qt::ScrollMomentum:
        data.momentumPhase = NSEventPhaseChanged;
        break;
    case Qt::NoScrollPhase:
        break;
    }
    return data;
}

EventData keyEventData(const QKeyEvent& event, id window) {
    NSUInteger type = event.type() == QEvent::KeyPress ? NSEventTypeKeyDown : NSEventTypeKeyUp;
    const unsigned short code = macKeyCode(event.key());
    if (code >= 0x36 && code <= 0x3E)
        type = NSEventTypeFlagsChanged;
    EventData data = baseData(type, NSZeroPoint, event.modifiers(), window);
    data.keyCode = code == 0xFFFF ? 0 : code;
    data.charactersIgnoringModifiers = charactersIgnoringModifiers(event);
    const bool command = event.modifiers() & Qt::ControlModifier;
    const std::string special = specialKeyCharacters(event.key());
    data.characters =
        command || !special.empty() ? data.charactersIgnoringModifiers : event.text().toStdString();
    data.isARepeat = event.isAutoRepeat();
    return data;
}

EventData gestureEventData(NSUInteger type, const QNativeGestureEvent& event, const QWidget& receiver,
                           id window, NSUInteger phase) {
    EventData data = baseData(type, windowLocation(receiver, event.position()), event.modifiers(), window);
    data.phase = phase;
    if (type == NSEventTypeMagnify)
        data.magnification = event.value();
    if (type == NSEventTypeRotate)
        data.rotation = event.value();
    return data;
}

} // namespace cocoa::appkit
