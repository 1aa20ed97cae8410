#pragma once

// Painting through a graphics state: clips, alpha, blend mode, and the shadow and transparency-layer
// compositing that draws an offscreen image (same geometry as the surface) onto the surface.

#include "platform/cocoa/coregraphics/detail/GState.h"
#include "platform/cocoa/coregraphics/detail/Surface.h"

namespace cocoa::cg {

// Clips, alpha, blend mode (when Qt has it) and render hints of the state, applied to a painter whose
// world transform is then the identity (painting space).
void applyState(QPainter& painter, const GState& state);

// The layer's shadow: its coverage blurred and coloured, same geometry.
QImage shadowOf(const QImage& layer, const Shadow& shadow);

// Draws `layer` onto the surface as the state asks: its shadow first, then the layer itself.
void composite(Surface& surface, const QImage& layer, const GState& state);

} // namespace cocoa::cg
