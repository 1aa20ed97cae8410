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

} // namespace cocoa::appkit
