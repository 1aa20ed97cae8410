#pragma once

// Qt's input events as AppKit's: the event's data in window base coordinates, with AppKit's
// modifier bits (Qt's Control is Command, Alt is Option, Meta is Control).

#include "platform/cocoa/appkit/detail/EventStorage.h"

#include <Qt>

class QKeyEvent;
class QMouseEvent;
class QNativeGestureEvent;
class QPointF;
class QWheelEvent;
class QWidget;

namespace cocoa::appkit {

NSUInteger modifierFlagsFrom(Qt::KeyboardModifiers modifiers);
// The modifier keys held now, as the display server has them. Asking the server is a round trip, so
// its answer stands until the event loop next turns, which input needs to reach the application:
// the questions of one stretch of work (the start-up steps of a launch) cost one round trip.
// Main thread only.
Qt::KeyboardModifiers heldModifiers();

// The other way: Command, Option, Control and Shift as Qt's modifiers.
Qt::KeyboardModifiers qtModifiersFrom(NSUInteger flags);
// A point of `receiver` in the base coordinates of its top-level widget's window.
NSPoint windowLocation(const QWidget& receiver, const QPointF& position);

// A press, release, move or drag, by the event's type and buttons; one click.
EventData mouseEventData(const QMouseEvent& event, const QWidget& receiver, id window);
// Entering and leaving carry no event of their own in Qt; the pointer is read from the cursor.
EventData crossingEventData(NSUInteger type, const QWidget& receiver, id window);
EventData wheelEventData(const QWheelEvent& event, const QWidget& receiver, id window);
EventData keyEventData(const QKeyEvent& event, id window);
// Magnify, rotate or smart magnify; `phase` as the gesture's begin and end events set it.
EventData gestureEventData(NSUInteger type, const QNativeGestureEvent& event, const QWidget& receiver,
                           id window, NSUInteger phase);

} // namespace cocoa::appkit
