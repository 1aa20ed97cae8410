#pragma once

// Painting in the current NSGraphicsContext: through its CGContext's state (CTM, clip, alpha,
// shadow, blend mode), with the colours NSColor set in it. A pattern colour paints its image in
// tiles from the context's pattern phase.

#include "platform/cocoa/appkit/drawing/GraphicsState.h"

#include <QBrush>
#include <QPainter>

#include <functional>
#include <optional>

namespace cocoa::drawing {

// Runs `paint` with a painter in the current context's user space; with an operation, drawing
// composites with it instead of the context's own. Does nothing without a current context.
void paintInCurrentContext(std::optional<NSCompositingOperation> operation,
                           const std::function<void(QPainter&, const PaintState&)>& paint);

// What a colour paints with on `painter` (black for nil).
QBrush brushFor(id color, const PaintState& state, const QPainter& painter);

// How many device pixels one unit of the painter's user space spans (the square root of the area
// scale), never zero.
double deviceScale(const QPainter& painter);

// Whether the current context's user space has y pointing down.
bool isCurrentContextFlipped();

} // namespace cocoa::drawing
