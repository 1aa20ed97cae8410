#pragma once

// Drops on views. A view that registered dragged types (registerForDraggedTypes:) takes drops: its
// widget turns Qt's drag events into AppKit's dragging destination messages (draggingEntered:,
// draggingUpdated:, draggingExited:, prepareForDragOperation:, performDragOperation:,
// concludeDragOperation:) with a dragging-info object that answers draggingLocation,
// draggingSourceOperationMask, draggingPasteboard (NSPasteboard.h) and, in C++, what the drag carries.

#include "platform/objc/Types.h"

class QMimeData;

// NSDragOperation
inline constexpr NSUInteger NSDragOperationNone = 0;
inline constexpr NSUInteger NSDragOperationCopy = 1;
inline constexpr NSUInteger NSDragOperationLink = 2;
inline constexpr NSUInteger NSDragOperationMove = 16;

namespace cocoa {

// What the drag of a dragging-info object carries; nullptr once the drag is over, or for another
// object.
const QMimeData* mimeDataOfDraggingInfo(id info);

} // namespace cocoa
