#pragma once

// Contexts on a painter someone else owns, so the framework's Graphics, AppKit's graphics context and
// CoreGraphics calls all paint on one surface.
//
//     CGContextRef cg = cocoa::makeCGContextForPainter(&painter, height, true);
//     ... CGContextSetBlendMode(cg, kCGBlendModeClear); ...
//     cocoa::drawInCGContext(cg, [&](QPainter& p) { p.drawText(...); }); // erases: the blend mode applies
//     cocoa::detachCGContext(cg);   // before the painter ends
//     CGContextRelease(cg);
//
// Drawing made directly on the painter does not see the context's state; drawing made through
// drawInCGContext sees all of it (CTM, clip, alpha, blend mode, shadow, transparency layers).

#include "platform/cocoa/coregraphics/CGBase.h"

#include <QPainter>

#include <functional>
#include <optional>

namespace cocoa {

// A new context (owned by the caller) whose user space is the painter's current coordinate system,
// `heightInPoints` tall: y down when `flipped`, else y up with the origin at the bottom left. The
// context's device space is the painter's device, y up; shadows are measured there.
CGContextRef makeCGContextForPainter(QPainter* painter, qreal heightInPoints, bool flipped);

// The painter is about to end: every later drawing call on the context does nothing.
void detachCGContext(CGContextRef context);

// Runs `draw` with a painter in the context's current user space, set up by its state (clips, alpha,
// blend mode, antialiasing), into the current transparency layer and through the shadow. The painter's
// own state is restored afterwards. Does nothing for NULL or a detached context. `userBounds`, where
// known, holds all that `draw` paints, in user space: a shadow then blurs that much and no more.
void drawInCGContext(CGContextRef context, const std::function<void(QPainter&)>& draw,
                     const std::optional<QRectF>& userBounds = std::nullopt);

// Whether text drawn in the context should be smoothed (CGContextSetShouldSmoothFonts).
bool shouldSmoothFonts(CGContextRef context);

// Whether the context's user space has y pointing down on the surface.
bool isFlipped(CGContextRef context);

// The rectangle `path` outlines, in the painter's current coordinates, when it is one rectangle along
// the axes that lies on whole pixels of the device, the painter's transform only scaling and moving.
// Filled or clipped as a rectangle it covers the same pixels as the path, which Qt rasterizes at many
// times the cost.
std::optional<QRectF> wholePixelRectangle(const QPainter& painter, const QPainterPath& path);

} // namespace cocoa
