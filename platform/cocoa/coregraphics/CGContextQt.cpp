#include "platform/cocoa/coregraphics/CGContextQt.h"

#include "platform/cocoa/coregraphics/detail/ContextData.h"
#include "platform/cocoa/coregraphics/detail/PainterSurface.h"

namespace cocoa {

namespace {

// Whether the path is one rectangle along the axes: a start and four sides, each along the other
// axis than the one before it, back to the start. Such sides meet only at four distinct corners.
bool isAxisRectangle(const QPainterPath& path) {
    if (path.elementCount() != 5 || !path.elementAt(0).isMoveTo() ||
        QPointF(path.elementAt(4)) != QPointF(path.elementAt(0)))
        return false;
    bool across = path.elementAt(1).y == path.elementAt(0).y;
    for (int i = 1; i < 5; ++i, across = !across) {
        const QPainterPath::Element from = path.elementAt(i - 1);
        const QPainterPath::Element to = path.elementAt(i);
        const bool moves = across ? to.y == from.y && to.x != from.x : to.x == from.x && to.y != from.y;
        if (!to.isLineTo() || !moves)
            return false;
    }
    return true;
}

} // namespace

CGContextRef makeCGContextForPainter(QPainter* painter, qreal heightInPoints, bool flipped) {
    if (!painter || !painter->isActive()) {
        qWarning("makeCGContextForPainter: the painter is not painting.");
        return nullptr;
    }
    auto surface = std::make_unique<cg::PainterSurface>(painter);
    QTransform userToPainting = painter->worldTransform();
    if (!flipped)
        userToPainting = QTransform(1, 0, 0, -1, 0, heightInPoints) * userToPainting;
    QTransform paintingToDevice(1, 0, 0, -1, 0, surface->size().height());
    return cg::newContext(
        std::make_unique<cg::GraphicsContext>(std::move(surface), userToPainting * paintingToDevice));
}

void detachCGContext(CGContextRef context) {
    cg::withContext(context, __func__, [](cg::GraphicsContext& c) {
        if (auto* surface = dynamic_cast<cg::PainterSurface*>(&c.surface()))
            surface->detach();
    });
}

void drawInCGContext(CGContextRef context, const std::function<void(QPainter&)>& draw,
                     const std::optional<QRectF>& userBounds) {
    cg::withContext(context, __func__, [&](cg::GraphicsContext& c) {
        c.paint(draw, userBounds ? std::optional(c.userToPainting().mapRect(*userBounds)) : std::nullopt);
    });
}

bool shouldSmoothFonts(CGContextRef context) {
    return cg::withContext(context, __func__, [](cg::GraphicsContext& c) { return c.state().smoothFonts; });
}

bool isFlipped(CGContextRef context) {
    return cg::withContext(context, __func__,
                           [](cg::GraphicsContext& c) { return c.userToPainting().determinant() > 0; });
}

std::optional<QRectF> wholePixelRectangle(const QPainter& painter, const QPainterPath& path) {
    if (!isAxisRectangle(path))
        return std::nullopt;
    const QRectF rect = path.boundingRect();
    const QTransform toDevice = painter.deviceTransform();
    const QRectF device = toDevice.mapRect(rect);
    if (toDevice.type() > QTransform::TxScale || device != QRectF(device.toRect()))
        return std::nullopt;
    return rect;
}

} // namespace cocoa
