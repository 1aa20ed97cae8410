#pragma once

// Painting through a graphics state: clips, alpha, blend mode, and the shadow and transparency-layer
// compositing that draws an offscreen image (the surface's geometry or a part of it) onto the surface.

#include "platform/cocoa/coregraphics/detail/GState.h"
#include "platform/cocoa/coregraphics/detail/Surface.h"

#include <cstdint>

namespace cocoa::cg {

// Clips, alpha, blend mode (when Qt has it) and render hints of the state, applied to a painter whose
// world transform is then the identity (painting space).
void applyState(QPainter& painter, const GState& state);

// The layer's shadow: its coverage blurred and coloured, as far as it reaches; its top-left pixel
// lies at pixel `at` of the layer. Null when nothing casts it.
struct ShadowImage {
    QImage image;
    QPoint at;
};
ShadowImage shadowOf(const QImage& layer, const Shadow& shadow);
// Shadows blurred so far in the process; a shadow kept from before is not blurred again (for tests).
std::uint64_t shadowBlurCount();

// How far in painting space a shadow falls from what casts it, at most: its offset and its blur.
qreal shadowReach(const Shadow& shadow);

// Points of painting space on a painter of an image whose top-left lies at `origin` of that space.
void paintFrom(QPainter& painter, QPoint origin);

// Draws `layer`, whose top-left lies at `origin`, onto the surface as the state asks: its shadow
// first, then the layer itself.
void composite(Surface& surface, const QImage& layer, QPoint origin, const GState& state);

} // namespace cocoa::cg
