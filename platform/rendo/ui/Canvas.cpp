#include "platform/rendo/ui/Canvas.h"

#include "platform/objc/ObjC.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/graphics/detail/GraphicsQt.h"

#include <QApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPalette>

namespace rendo {

Canvas::Canvas()
    : RectControl("RDOCanvasView") {}

void Canvas::setBackdrop(Ref<Picture> backdrop) {
    m_backdrop = std::move(backdrop);
    Invalidate();
}

void Canvas::setTransparent(bool transparent) {
    m_transparent = transparent;
    Invalidate();
}

// The painter counts from the canvas's top left; the Graphics' CGContext counts upward, as the
// canvas's view does.
void Canvas::drawControl(QPainter& painter, const QRectF& area) {
    if (!m_transparent)
        painter.fillRect(area, QApplication::palette().color(QPalette::Window));
    const double scale = painter.device() ? painter.device()->devicePixelRatioF() : 1;
    Ref<Graphics> g = detail::makeGraphics(painter, Width(), Height(), scale, false);
    if (m_backdrop)
        g->DrawPicture(m_backdrop, 0, 0);
    onPaint(g, { New<Rect>(area.x(), area.y(), area.width(), area.height()) });
    detail::endGraphics(*g);
}

} // namespace rendo
