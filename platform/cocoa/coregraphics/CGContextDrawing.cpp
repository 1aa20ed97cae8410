// Painting and clipping with a context's current path and state, and transparency layers.

#include "platform/cocoa/coregraphics/CGContext.h"

#include "platform/cocoa/coregraphics/CGGeometry.h"
#include "platform/cocoa/coregraphics/CGImageQt.h"
#include "platform/cocoa/coregraphics/detail/ContextData.h"
#include "platform/cocoa/coregraphics/detail/PathData.h"

namespace cg = cocoa::cg;

namespace {

// Runs `draw` with a fresh current path and leaves the caller's current path as it was, for the
// rectangle and ellipse shortcuts that do not touch it.
template <class F> void withOwnPath(cg::GraphicsContext& c, F draw) {
    QPainterPath kept = std::exchange(c.path(), QPainterPath());
    draw();
    c.path() = std::move(kept);
}

void strokeShape(CGContextRef context, const char* function, const QPainterPath& userShape) {
    cg::withContext(context, function, [&](cg::GraphicsContext& c) {
        withOwnPath(c, [&] {
            c.pathBuilder(function).path(userShape);
            c.strokePath();
        });
    });
}

void fillShape(CGContextRef context, const char* function, const QPainterPath& userShape) {
    cg::withContext(context, function, [&](cg::GraphicsContext& c) {
        withOwnPath(c, [&] {
            c.pathBuilder(function).path(userShape);
            c.fillPath(Qt::WindingFill);
        });
    });
}

QPainterPath ellipsePath(CGRect rect) {
    QPainterPath path;
    cg::PathBuilder(path, QTransform(), "ellipse").ellipse(cocoa::toQRectF(rect));
    return path;
}

QPainterPath rectsPath(const CGRect* rects, std::size_t count) {
    QPainterPath path;
    for (std::size_t i = 0; rects && i < count; ++i)
        path.addPath(cg::rectPath(cocoa::toQRectF(rects[i])));
    return path;
}

} // namespace

void CGContextFillPath(CGContextRef context) {
    cg::withContext(context, __func__, [](cg::GraphicsContext& c) { c.fillPath(Qt::WindingFill); });
}

void CGContextEOFillPath(CGContextRef context) {
    cg::withContext(context, __func__, [](cg::GraphicsContext& c) { c.fillPath(Qt::OddEvenFill); });
}

void CGContextStrokePath(CGContextRef context) {
    cg::withContext(context, __func__, [](cg::GraphicsContext& c) { c.strokePath(); });
}

void CGContextDrawPath(CGContextRef context, CGPathDrawingMode mode) {
    cg::withContext(context, __func__, [&](cg::GraphicsContext& c) { c.drawPath(mode); });
}

void CGContextFillRect(CGContextRef context, CGRect rect) {
    fillShape(context, __func__, cg::rectPath(cocoa::toQRectF(rect)));
}

void CGContextFillRects(CGContextRef context, const CGRect* rects, std::size_t count) {
    fillShape(context, __func__, rectsPath(rects, count));
}

void CGContextFillEllipseInRect(CGContextRef context, CGRect rect) {
    fillShape(context, __func__, ellipsePath(rect));
}

void CGContextStrokeRect(CGContextRef context, CGRect rect) {
    strokeShape(context, __func__, cg::rectPath(cocoa::toQRectF(rect)));
}

void CGContextStrokeRectWithWidth(CGContextRef context, CGRect rect, CGFloat width) {
    cg::withContext(context, __func__, [&](cg::GraphicsContext& c) {
        c.save();
        if (width >= 0)
            c.state().lineWidth = width;
        strokeShape(context, __func__, cg::rectPath(cocoa::toQRectF(rect)));
        c.restore();
    });
}

void CGContextStrokeEllipseInRect(CGContextRef context, CGRect rect) {
    strokeShape(context, __func__, ellipsePath(rect));
}

void CGContextStrokeLineSegments(CGContextRef context, const CGPoint* points, std::size_t count) {
    QPainterPath segments;
    for (std::size_t i = 0; points && i + 1 < count; i += 2) {
        segments.moveTo(points[i].x, points[i].y);
        segments.lineTo(points[i + 1].x, points[i + 1].y);
    }
    strokeShape(context, __func__, segments);
}

void CGContextClearRect(CGContextRef context, CGRect rect) {
    cg::withContext(context, __func__, [&](cg::GraphicsContext& c) { c.clear(cocoa::toQRectF(rect)); });
}

void CGContextDrawImage(CGContextRef context, CGRect rect, CGImageRef image) {
    QImage pixels = cocoa::toQImage(image);
    if (pixels.isNull() || CGRectIsEmpty(rect))
        return;
    cg::withContext(context, __func__, [&](cg::GraphicsContext& c) {
        CGRect r = CGRectStandardize(rect);
        // Image pixels to user space: the top row lands on the rectangle's maximum y.
        QTransform placement(r.size.width / pixels.width(), 0, 0, -r.size.height / pixels.height(),
                             r.origin.x, r.origin.y + r.size.height);
        c.paint([&](QPainter& painter) {
            painter.setWorldTransform(placement * painter.worldTransform());
            painter.drawImage(QPointF(), pixels);
        });
    });
}

void CGContextClip(CGContextRef context) {
    cg::withContext(context, __func__, [](cg::GraphicsContext& c) { c.clipToPath(Qt::WindingFill); });
}

void CGContextEOClip(CGContextRef context) {
    cg::withContext(context, __func__, [](cg::GraphicsContext& c) { c.clipToPath(Qt::OddEvenFill); });
}

void CGContextClipToRect(CGContextRef context, CGRect rect) {
    CGContextClipToRects(context, &rect, 1);
}

void CGContextClipToRects(CGContextRef context, const CGRect* rects, std::size_t count) {
    cg::withContext(context, __func__, [&](cg::GraphicsContext& c) {
        c.clipTo(c.userToPainting().map(rectsPath(rects, count)));
    });
}

CGRect CGContextGetClipBoundingBox(CGContextRef context) {
    return cg::withContext(context, __func__, [](cg::GraphicsContext& c) {
        QRectF bounds(QPointF(), c.surface().size());
        for (const QPainterPath& clip : c.state().clips)
            bounds = bounds.intersected(clip.boundingRect());
        bool invertible = false;
        QTransform toUser = c.userToPainting().inverted(&invertible);
        return invertible ? cocoa::fromQRectF(toUser.mapRect(bounds)) : CGRectNull;
    });
}

void CGContextBeginTransparencyLayer(CGContextRef context, id auxiliaryInfo) {
    cg::withContext(context, __func__, [](cg::GraphicsContext& c) { c.beginLayer(std::nullopt); });
}

void CGContextBeginTransparencyLayerWithRect(CGContextRef context, CGRect rect, id auxiliaryInfo) {
    cg::withContext(context, __func__, [&](cg::GraphicsContext& c) { c.beginLayer(cocoa::toQRectF(rect)); });
}

void CGContextEndTransparencyLayer(CGContextRef context) {
    cg::withContext(context, __func__, [](cg::GraphicsContext& c) { c.endLayer(); });
}
