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
class QWidget;

namespace rendo {
class Graphics;
}

namespace rendo::detail {

// Ends a Graphics made on a painter when it goes, however the paint ends.
class GraphicsEnd {
public:
    explicit GraphicsEnd(Graphics& graphics)
        : m_graphics(graphics) {}
    ~GraphicsEnd();
    GraphicsEnd(const GraphicsEnd&) = delete;
    GraphicsEnd& operator=(const GraphicsEnd&) = delete;

private:
    Graphics& m_graphics;
};

using PaintHandler = std::function<void(Ref<Graphics> g, std::vector<Ref<Rect>> areas)>;

// Fills `area` first with the window colour of `background`'s palette (which follows the appearance
// the view is in), unless it is nullptr; the Graphics ends with the paint, however `paint` ends.
void paintForOwner(QPainter& painter, QSizeF size, const QRectF& area, const QWidget* background,
                   const PaintHandler& paint);

} // namespace rendo::detail
