#include "platform/cocoa/coregraphics/CGContextQt.h"

#include "platform/cocoa/coregraphics/detail/ContextData.h"
#include "platform/cocoa/coregraphics/detail/PainterSurface.h"

namespace cocoa {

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

bool coversWholePixels(const QPainter& painter, const QRectF& rect) {
    const QTransform toDevice = painter.deviceTransform();
    const QRectF device = toDevice.mapRect(rect);
    return toDevice.type() <= QTransform::TxScale && device == QRectF(device.toRect());
}

} // namespace cocoa
