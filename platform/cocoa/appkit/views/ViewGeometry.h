#pragma once

// The arithmetic of AppKit's view coordinates, free of widgets so it can be checked on its own.
//
// A view's frame lies in its superview's bounds coordinates; its bounds map onto that frame,
// scaled when their sizes differ. A flipped view counts y downward from the top of its bounds, an
// unflipped one upward from the bottom. Widgets count from the top left, so every conversion goes
// through the offset of a point from the frame's top-left corner, y downward ("top-left space",
// in the superview's units).

#include "platform/cocoa/foundation/NSGeometry.h"

namespace cocoa {

struct ViewPlacement {
    NSRect frame;
    NSRect bounds;
    bool flipped;
};

// A point of the view's bounds in its top-left space, and back.
NSPoint boundsToTopLeft(const ViewPlacement& view, NSPoint point);
NSPoint topLeftToBounds(const ViewPlacement& view, NSPoint offset);

// A point of the view's bounds in its superview's bounds, and back.
NSPoint toSuperview(const ViewPlacement& view, bool superviewFlipped, NSPoint point);
NSPoint fromSuperview(const ViewPlacement& view, bool superviewFlipped, NSPoint point);

// The rectangle of `frame` (in the superview's bounds) in the superview's top-left space.
NSRect frameInTopLeft(const ViewPlacement& superview, NSRect frame);

// The smallest rectangle holding both corners' images; conversions of rectangles go through it.
NSRect rectFromCorners(NSPoint a, NSPoint b);

// A frame after its superview changed from `oldSize` to `newSize`, by the autoresizing mask: on
// each axis the change is shared by the flexible parts (the two margins and the size) in
// proportion to their current lengths, evenly when those lengths are all zero. Sizes may come out
// below zero: the caller shows zero and keeps the rest, so the superview growing back by as much
// gives the frame back.
NSRect autoresizedFrame(NSRect frame, NSUInteger mask, NSSize oldSize, NSSize newSize);

} // namespace cocoa
