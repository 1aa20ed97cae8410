#pragma once

// Between a view's widget and the dragging destination messages (DraggingInfo.h).

#include "platform/cocoa/foundation/NSGeometry.h"

class QEvent;
class QMimeData;
class QWidget;

namespace cocoa::appkit {

// A new autoreleased dragging-info object for a drag over a window.
id makeDraggingInfo(const QMimeData& data, NSPoint location, NSUInteger operations);
void setDraggingLocation(id info, NSPoint location);
// The drag left or dropped: the object no longer hands out the data.
void endDraggingInfo(id info);

// Whether `event` was a drag event for `view`, which it then received.
bool dispatchDrag(QWidget& receiver, QEvent& event, id view);
// Whether `event` was a drag event over `window`, which it then received: the drag goes to the
// frontmost view under the pointer that registered dragged types (the views above it that did not
// let it through), from view to view as the pointer moves.
bool dispatchWindowDrag(QWidget& receiver, QEvent& event, id window);

// The frontmost view at `point` (in the coordinates of `view`'s superview), `view` or one under it,
// that registered dragged types; nil when none did.
id draggingDestinationAt(id view, NSPoint point);

} // namespace cocoa::appkit
