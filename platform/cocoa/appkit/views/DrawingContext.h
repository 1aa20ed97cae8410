#pragma once

// The surface AppKit drawing goes to. While a view draws (drawRect:, drawFocusRingMask) the top of
// this stack is its widget's painter, set to the view's coordinates. The current NSGraphicsContext
// (and with it NSRectFill and its CGContext) and the framework's Graphics of a canvas paint on that
// painter, so code can mix them on one surface. Main thread only.

#include "platform/cocoa/foundation/NSGeometry.h"

#include <QTransform>

#include <cstdint>
#include <optional>

class QPainter;

namespace cocoa {

// nullptr when nothing draws.
QPainter* currentPainter();
// The view being drawn; nil outside drawing or while another surface is pushed.
id currentDrawingView();
bool isCurrentSurfaceFlipped();
// The coordinates AppKit draws in on the current surface: those the scope gave, else the painter's.
QTransform currentSurfaceTransform();
// Changes whenever a surface is pushed or popped, so what was made for one surface can tell that it
// is gone even when a new painter has the old one's address.
std::uint64_t drawingSurfaceGeneration();

// Pushes a surface for as long as it lives. With `userSpace`, AppKit draws in those coordinates
// whatever the painter's transform is meanwhile (a framework view hands its painter to its owner in
// points from the top left, while AppKit code drawing then counts in the view's coordinates).
class DrawingScope {
public:
    DrawingScope(QPainter& painter, id view, bool flipped, std::optional<QTransform> userSpace = {});
    ~DrawingScope();
    DrawingScope(const DrawingScope&) = delete;
    DrawingScope& operator=(const DrawingScope&) = delete;
};

} // namespace cocoa
