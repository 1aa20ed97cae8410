// AppKit's C functions that fill, frame and clip rectangles in the current graphics context.

#include "platform/cocoa/CoreGraphics.h"
#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/cocoa/appkit/drawing/Compositing.h"
#include "platform/cocoa/appkit/drawing/ContextDrawing.h"
#include "platform/cocoa/foundation/NSGeometryQt.h"

#include <QPainterPath>

#include <algorithm>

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

// The band of `width` inside the rectangle's edges; a width past the middle fills it all.
QPainterPath framePath(NSRect rect, CGFloat width) {
    const QRectF outer = toQRectF(rect);
    const double inset = std::clamp(width, 0.0, std::min(outer.width(), outer.height()) / 2);
    QPainterPath path;
    path.addRect(outer);
    path.addRect(outer.adjusted(inset, inset, -inset, -inset));
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

NSCompositingOperation contextOperation() {
    const PaintState* state = currentPaintState();
    return state ? state->operation : NSCompositingOperationSourceOver;
}

} // namespace

} // namespace cocoa::drawing

using cocoa::drawing::currentCGContext;
using cocoa::drawing::fillPath;
using cocoa::drawing::framePath;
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
    fillPath(framePath(rect, width), operation);
}

void NSEraseRect(NSRect rect) {
    fillPath(rectPath(rect), NSCompositingOperationCopy, true);
}

void NSRectClip(NSRect rect) {
    if (CGContextRef cg = currentCGContext())
        CGContextClipToRect(cg, rect);
}
