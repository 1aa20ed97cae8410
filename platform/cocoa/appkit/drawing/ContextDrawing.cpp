#include "platform/cocoa/appkit/drawing/ContextDrawing.h"

#include "platform/cocoa/CoreGraphics.h"
#include "platform/cocoa/appkit/drawing/ColorObjects.h"
#include "platform/cocoa/appkit/drawing/Compositing.h"
#include "platform/cocoa/appkit/drawing/DrawingQt.h"
#include "platform/cocoa/coregraphics/CGContextQt.h"
#include "platform/objc/ObjC.h"

#include <cmath>

namespace cocoa::drawing {

namespace {

QBrush patternBrush(id image, const PaintState& state, const QPainter& painter) {
    const NSSize size = objc::send<NSSize>(image, "size"_sel);
    const double scale = deviceScale(painter);
    const QImage tile =
        toQImage(image, QSize(std::lround(size.width * scale), std::lround(size.height * scale)),
                 painter.device()->devicePixelRatioF());
    if (tile.isNull())
        return QBrush(Qt::transparent);
    QBrush brush(tile);
    // Tiles stand upright whichever way y points; in a y-up space a tile's first row is its top.
    const double sx = size.width / tile.width();
    const double sy = size.height / tile.height();
    QTransform transform = QTransform::fromTranslate(state.patternPhase.x, state.patternPhase.y);
    transform = isCurrentContextFlipped() ? QTransform::fromScale(sx, sy) * transform
                                          : QTransform::fromScale(sx, -sy) * transform;
    brush.setTransform(transform);
    return brush;
}

} // namespace

double deviceScale(const QPainter& painter) {
    return std::max(1e-6, std::sqrt(std::abs(painter.deviceTransform().determinant())));
}

QBrush brushFor(id color, const PaintState& state, const QPainter& painter) {
    if (!color)
        return QBrush(Qt::black);
    if (id image = patternImageOf(color))
        return patternBrush(image, state, painter);
    const auto components = colorComponents(color);
    return components ? QBrush(toQColor(*components)) : QBrush(Qt::black);
}

bool isCurrentContextFlipped() {
    CGContextRef cg = currentCGContext();
    return cg && isFlipped(cg);
}

void paintInCurrentContext(std::optional<NSCompositingOperation> operation,
                           const std::function<void(QPainter&, const PaintState&)>& paint) {
    id context = currentGraphicsContext();
    if (!context)
        return;
    CGContextRef cg = cgContextOf(context);
    const PaintState& state = paintStateOf(context);
    if (operation) {
        CGContextSaveGState(cg);
        CGContextSetBlendMode(cg, blendModeFor(*operation));
    }
    drawInCGContext(cg, [&](QPainter& painter) { paint(painter, state); });
    if (operation)
        CGContextRestoreGState(cg);
}

} // namespace cocoa::drawing
