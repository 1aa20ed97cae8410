#pragma once

// Converting between a view and one of its ancestors without a message per step: the framework's
// controls count from their owner's view, which may lie a few views above their superview, and a
// layout pass converts every control's frame.

#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/objc/Types.h"

namespace cocoa {

// Views convert by scaling, flipping and moving only: x' = x · scaleX + offsetX, likewise y.
struct AncestorMap {
    double scaleX { 1 };
    double offsetX { 0 };
    double scaleY { 1 };
    double offsetY { 0 };

    // A rectangle of the view in the ancestor, and back (with positive sizes).
    NSRect map(NSRect rect) const;
    NSRect unmap(NSRect rect) const;
};

// The map from `view`'s coordinates to those of `ancestor`, which must be the view or lie above it.
AncestorMap mapToAncestor(id view, id ancestor);

} // namespace cocoa
