#pragma once

// How a window, a canvas and a container raise Paint for their owner: on the painter of their
// view, which counts points from their top left, with a Graphics whose CGContext counts upward, as
// their views do. Platform code only.

#include "platform/rendo/core/Object.h"
#include "platform/rendo/ui/Rect.h"

#include <QRectF>
#include <QSizeF>

#include <functional>
#include <vector>

class QPainter;

namespace rendo {
class Graphics;
}

namespace rendo::detail {

using PaintHandler = std::function<void(Ref<Graphics> g, std::vector<Ref<Rect>> areas)>;

// Fills `area` with the window background first when `opaque`; the Graphics ends with the paint,
// however `paint` ends.
void paintForOwner(QPainter& painter, QSizeF size, const QRectF& area, bool opaque,
                   const PaintHandler& paint);

} // namespace rendo::detail
