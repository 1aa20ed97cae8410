// The current path of a context: built in user space, kept in painting space.

#include "platform/cocoa/coregraphics/CGContext.h"

#include "platform/cocoa/coregraphics/CGGeometry.h"
#include "platform/cocoa/coregraphics/CGPath.h"
#include "platform/cocoa/coregraphics/detail/ContextData.h"
#include "platform/cocoa/coregraphics/detail/PathData.h"

namespace cg = cocoa::cg;

namespace {

template <class F> void build(CGContextRef context, const char* function, F add) {
    cg::withContext(context, function, [&](cg::GraphicsContext& c) {
        cg::PathBuilder builder = c.pathBuilder(function);
        add(builder);
    });
}

// The current path mapped back to user space; empty when the CTM cannot be inverted.
QPainterPath userPath(cg::GraphicsContext& c) {
    bool invertible = false;
    QTransform toUser = c.userToPainting().inverted(&invertible);
    return invertible ? toUser.map(c.path()) : QPainterPath();
}

} // namespace

void CGContextBeginPath(CGContextRef context) {
    cg::withContext(context, __func__, [](cg::GraphicsContext& c) { c.path() = QPainterPath(); });
}

void CGContextMoveToPoint(CGContextRef context, CGFloat x, CGFloat y) {
    build(context, __func__, [&](cg::PathBuilder& b) { b.moveTo({ x, y }); });
}

void CGContextAddLineToPoint(CGContextRef context, CGFloat x, CGFloat y) {
    build(context, __func__, [&](cg::PathBuilder& b) { b.lineTo({ x, y }); });
}

void CGContextAddCurveToPoint(CGContextRef context, CGFloat cp1x, CGFloat cp1y, CGFloat cp2x, CGFloat cp2y,
                              CGFloat x, CGFloat y) {
    build(context, __func__, [&](cg::PathBuilder& b) {
        b.curveTo({ cp1x, cp1y }, { cp2x, cp2y }, { x, y });
    });
}

void CGContextAddQuadCurveToPoint(CGContextRef context, CGFloat cpx, CGFloat cpy, CGFloat x, CGFloat y) {
    build(context, __func__, [&](cg::PathBuilder& b) { b.quadTo({ cpx, cpy }, { x, y }); });
}

void CGContextAddArc(CGContextRef context, CGFloat x, CGFloat y, CGFloat radius, CGFloat startAngle,
                     CGFloat endAngle, int clockwise) {
    build(context, __func__, [&](cg::PathBuilder& b) {
        b.arc({ x, y }, radius, startAngle, endAngle, clockwise != 0);
    });
}

void CGContextAddArcToPoint(CGContextRef context, CGFloat x1, CGFloat y1, CGFloat x2, CGFloat y2,
                            CGFloat radius) {
    build(context, __func__, [&](cg::PathBuilder& b) { b.arcToPoint({ x1, y1 }, { x2, y2 }, radius); });
}

void CGContextAddRect(CGContextRef context, CGRect rect) {
    build(context, __func__, [&](cg::PathBuilder& b) { b.rect(cocoa::toQRectF(rect)); });
}

void CGContextAddRects(CGContextRef context, const CGRect* rects, std::size_t count) {
    build(context, __func__, [&](cg::PathBuilder& b) {
        for (std::size_t i = 0; rects && i < count; ++i)
            b.rect(cocoa::toQRectF(rects[i]));
    });
}

void CGContextAddLines(CGContextRef context, const CGPoint* points, std::size_t count) {
    build(context, __func__, [&](cg::PathBuilder& b) {
        for (std::size_t i = 0; points && i < count; ++i) {
            QPointF point(points[i].x, points[i].y);
            if (i == 0)
                b.moveTo(point);
            else
                b.lineTo(point);
        }
    });
}

void CGContextAddEllipseInRect(CGContextRef context, CGRect rect) {
    build(context, __func__, [&](cg::PathBuilder& b) { b.ellipse(cocoa::toQRectF(rect)); });
}

void CGContextAddPath(CGContextRef context, CGPathRef path) {
    if (!path)
        return;
    QPainterPath added = cg::pathData(path, __func__);
    build(context, __func__, [&](cg::PathBuilder& b) { b.path(added); });
}

void CGContextClosePath(CGContextRef context) {
    build(context, __func__, [](cg::PathBuilder& b) { b.close(); });
}

bool CGContextIsPathEmpty(CGContextRef context) {
    return cg::withContext(context, __func__,
                           [](cg::GraphicsContext& c) { return c.path().elementCount() == 0; });
}

CGPoint CGContextGetPathCurrentPoint(CGContextRef context) {
    return cg::withContext(context, __func__, [](cg::GraphicsContext& c) {
        QPainterPath path = userPath(c);
        return path.elementCount() == 0 ? CGPointZero
                                        : CGPointMake(path.currentPosition().x(), path.currentPosition().y());
    });
}

CGRect CGContextGetPathBoundingBox(CGContextRef context) {
    return cg::withContext(context, __func__, [](cg::GraphicsContext& c) {
        QPainterPath path = userPath(c);
        return path.elementCount() == 0 ? CGRectNull : cocoa::fromQRectF(path.boundingRect());
    });
}

CGPathRef CGContextCopyPath(CGContextRef context) {
    return cg::withContext(context, __func__, [](cg::GraphicsContext& c) -> CGPathRef {
        QPainterPath path = userPath(c);
        if (path.elementCount() == 0)
            return nullptr;
        return cg::newPath(std::move(path));
    });
}
