#pragma once

// The desktop's cursors as the framework's System.Cursors. Each answers the same object every time.
// Main thread only.

#include "platform/rendo/graphics/MouseCursor.h"

namespace rendo::System::Cursors {

Ref<MouseCursor> StandardPointer();
Ref<MouseCursor> FingerPointer();
Ref<MouseCursor> IBeam();
Ref<MouseCursor> Wait();
Ref<MouseCursor> Copy();
Ref<MouseCursor> Crosshair();
Ref<MouseCursor> NotAllowed();
Ref<MouseCursor> ArrowAllDirections();
Ref<MouseCursor> ArrowNorthSouth();
Ref<MouseCursor> ArrowEastWest();
Ref<MouseCursor> ArrowNortheastSouthwest();
Ref<MouseCursor> ArrowNorthwestSoutheast();
Ref<MouseCursor> ArrowNorth();
Ref<MouseCursor> SplitterNorthSouth();
Ref<MouseCursor> SplitterEastWest();
Ref<MouseCursor> HandOpen();
Ref<MouseCursor> HandClosed();
Ref<MouseCursor> MagnifyLarger();
Ref<MouseCursor> MagnifySmaller();
Ref<MouseCursor> Hidden();

} // namespace rendo::System::Cursors
