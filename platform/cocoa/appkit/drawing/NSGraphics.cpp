// AppKit's C functions that fill, frame and clip rectangles in the current graphics context.

#include "platform/cocoa/CoreGraphics.h"
#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/cocoa/appkit/drawing/Compositing.h"
#include "platform/cocoa/appkit/drawing/ContextDrawing.h"
#include "platform/cocoa/foundation/NSGeometryQt.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace cocoa::drawing {

namespace {

void fillPath(const QPainterPath& path, NSCompositingOperation operation, bool white = false) {
    paintInCurrentContext(operation, [&](QPainter& painter, const PaintState& state) {
        painter.fillPath(path, white ? QBrush(Qt::white) : brushFor(state.fill.get(), state, painter));
    });
}

QPainterPath rectPath(NSRect rect) {
    QPainterPath path;
    path.addRect(toQRectF(rect));
    return path;
}

bool onWholePixels(const QTransform& toDevice, const QRectF& rect) {
    const QRectF mapped = toDevice.mapRect(rect);
    const auto whole = [](double value) { return std::abs(value - std::round(value)) < 1e-9; };
    return whole(mapped.left()) && whole(mapped.top()) && whole(mapped.right()) && whole(mapped.bottom());
}

// The band of `width` inside the rectangle's edges; a width past the middle fills it all. Where its
// edges fall on whole pixels it is four rectangles (the top and bottom bands across, the sides
// between them), which Qt fills at a fraction of a path's cost: a frame around a large view
// otherwise took longer than the view's contents.
void fillFrame(NSRect rect, CGFloat width, NSCompositingOperation operation) {
    paintInCurrentContext(operation, [&](QPainter& painter, const PaintState& state) {
        const QRectF outer = toQRectF(rect);
        const double inset = std::clamp(width, 0.0, std::min(outer.width(), outer.height()) / 2);
        const QRectF inner = outer.adjusted(inset, inset, -inset, -inset);
        const QBrush brush = brushFor(state.fill.get(), state, painter);
        const QTransform toDevice = painter.deviceTransform();
        if (toDevice.type() > QTransform::TxScale || !onWholePixels(toDevice, outer) ||
            !onWholePixels(toDevice, inner)) {
            QPainterPath path;
            path.addRect(outer);
            path.addRect(inner);
            path.setFillRule(Qt::OddEvenFill);
            painter.fillPath(path, brush);
            return;
        }
        const QRectF bands[] = {
            QRectF(outer.left(), outer.top(), outer.width(), inset),
            QRectF(outer.left(), inner.bottom(), outer.width(), inset),
            QRectF(outer.left(), inner.top(), inset, inner.height()),
            QRectF(inner.right(), inner.top(), inset, inner.height()),
        };
        for (const QRectF& band : bands)
            if (!band.isEmpty())
                painter.fillRect(band, brush);
    });
}

NSCompositingOperation contextOperation() {
    const PaintState* state = currentPaintState();
    return state ? state->operation : NSCompositingOperationSourceOver;
}

} // namespace

} // namespace cocoa::drawing

using cocoa::drawing::currentCGContext;
using cocoa::drawing::fillFrame;
using cocoa::drawing::fillPath;
using cocoa::drawing::rectPath;
using cocoa::drawing::requireCompositingOperation;

void NSRectFill(NSRect rect) {
    NSRectFillUsingOperation(rect, NSCompositingOperationCopy);
}

void NSRectFillUsingOperation(NSRect rect, NSCompositingOperation operation) {
    requireCompositingOperation(operation, __func__);
    fillPath(rectPath(rect), operation);
}

void NSRectFillList(const NSRect* rects, NSInteger count) {
    NSRectFillListUsingOperation(rects, count, NSCompositingOperationCopy);
}

void NSRectFillListUsingOperation(const NSRect* rects, NSInteger count, NSCompositingOperation operation) {
    for (NSInteger i = 0; rects && i < count; ++i)
        NSRectFillUsingOperation(rects[i], operation);
}

void NSFrameRect(NSRect rect) {
    NSFrameRectWithWidth(rect, 1);
}

void NSFrameRectWithWidth(NSRect rect, CGFloat width) {
    NSFrameRectWithWidthUsingOperation(rect, width, cocoa::drawing::contextOperation());
}

void NSFrameRectWithWidthUsingOperation(NSRect rect, CGFloat width, NSCompositingOperation operation) {
    requireCompositingOperation(operation, __func__);
    fillFrame(rect, width, operation);
}

void NSEraseRect(NSRect rect) {
    fillPath(rectPath(rect), NSCompositingOperationCopy, true);
}

void NSRectClip(NSRect rect) {
    if (CGContextRef cg = currentCGContext())
        CGContextClipToRect(cg, rect);
}
