#pragma once

// The look of a scroller's track, shared by AppKit's NSScroller and the framework's scroller view.

#include "platform/cocoa/foundation/NSGeometry.h"

namespace cocoa::appkit {

// Fills `slot`, in the coordinates AppKit draws in, on the current drawing surface with the track
// colour of the drawing view's appearance, with a hairline on its inner edge. Nothing without a
// surface.
void drawScrollerTrack(NSRect slot);

} // namespace cocoa::appkit
