#include "platform/rendo/ui/OwnerPaint.h"

#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/graphics/detail/GraphicsQt.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPalette>
#include <QWidget>

namespace rendo::detail {

GraphicsEnd::~GraphicsEnd() {
    endGraphics(m_graphics);
}

void paintForOwner(QPainter& painter, QSizeF size, const QRectF& area, const QWidget* background,
                   const PaintHandler& paint) {
    if (background)
        painter.fillRect(area, background->palette().color(QPalette::Window));
    const double scale = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    Ref<Graphics> g = makeGraphics(painter, size.width(), size.height(), scale, false);
    GraphicsEnd end(*g);
    paint(g, { New<Rect>(area.x(), area.y(), area.width(), area.height()) });
}

} // namespace rendo::detail
