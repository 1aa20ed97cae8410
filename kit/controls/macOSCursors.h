#pragma once

// macOSCursors: eight of the system's cursors as framework cursors, each built once per process on
// first use (NSCursor's class method of that name, the two diagonal window-corner cursors through
// NSCursor's private methods) and the same object from then on. A first build that raises passes
// the exception to its caller, and later calls of that cursor answer Nil. Main thread only.

#include "platform/rendo/graphics/MouseCursor.h"

namespace macOSCursors {

rendo::Ref<rendo::MouseCursor> arrowCursor();
rendo::Ref<rendo::MouseCursor> contextualMenuCursor();
rendo::Ref<rendo::MouseCursor> operationNotAllowedCursor();
rendo::Ref<rendo::MouseCursor> crosshairCursor();
rendo::Ref<rendo::MouseCursor> resizeLeftRightCursor();
rendo::Ref<rendo::MouseCursor> resizeUpDownCursor();
rendo::Ref<rendo::MouseCursor> resizeNorthWestSouthEastCursor();
rendo::Ref<rendo::MouseCursor> resizeNorthEastSouthWestCursor();

} // namespace macOSCursors
