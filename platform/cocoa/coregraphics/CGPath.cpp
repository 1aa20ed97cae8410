// The path class: a QPainterPath in the path's own coordinates.

#include "platform/cocoa/coregraphics/CGPath.h"

#include "platform/cocoa/coregraphics/CGGeometry.h"
#include "platform/cocoa/coregraphics/detail/Objects.h"
#include "platform/cocoa/coregraphics/detail/PathBuilder.h"
#include "platform/cocoa/coregraphics/detail/PathData.h"
#include "platform/objc/ObjC.h"

namespace cocoa::cg {

namespace {

struct PathStorage {
    QPainterPath path;
};

objc::Ivars<PathStorage> s_path;

Class pathClass() {
    static Class cls = requireClass("CGPath");
    return cls;
}

QPainterPath& mutablePath(CGMutablePathRef path, const char* function) {
    return storageOf(s_path, pathClass(), asId(path), function).path;
}

QTransform transformOf(const CGAffineTransform* m) {
    return m ? toQTransform(*m) : QTransform();
}

// Runs `add` on a builder of the path, ignoring a NULL path as CoreGraphics does.
template <class F>
void build(CGMutablePathRef path, const CGAffineTransform* m, const char* function, F add) {
    if (!path)
        return;
    PathBuilder builder(mutablePath(path, function), transformOf(m), function);
    add(builder);
}

CGRect boundsOrNull(const QPainterPath& path, const QRectF& bounds) {
    return path.elementCount() == 0 ? CGRectNull : cocoa::fromQRectF(bounds);
}

void registerPathClass() {
    objc::ClassBuilder("CGPath", "NSObject").storage(s_path).registerClass();
}

objc::ClassLoader s_cgPathLoader { objc::LoadOrder::CoreGraphics, &registerPathClass };

} // namespace

CGMutablePathRef newPath(QPainterPath path) {
    id object = class_createInstance(pathClass(), 0);
    s_path(object).path = std::move(path);
    return reinterpret_cast<CGMutablePathRef>(object);
}

const QPainterPath& pathData(CGPathRef path, const char* function) {
    return storageOf(s_path, pathClass(), asId(path), function).path;
}

} // namespace cocoa::cg

namespace cg = cocoa::cg;

CGMutablePathRef CGPathCreateMutable() {
    return cg::newPath(QPainterPath());
}

CGPathRef CGPathCreateCopy(CGPathRef path) {
    return CGPathCreateMutableCopy(path);
}

CGMutablePathRef CGPathCreateMutableCopy(CGPathRef path) {
    return path ? cg::newPath(cg::pathData(path, __func__)) : nullptr;
}

CGPathRef CGPathCreateWithRect(CGRect rect, const CGAffineTransform* transform) {
    CGMutablePathRef path = CGPathCreateMutable();
    CGPathAddRect(path, transform, rect);
    return path;
}

CGPathRef CGPathCreateWithEllipseInRect(CGRect rect, const CGAffineTransform* transform) {
    CGMutablePathRef path = CGPathCreateMutable();
    CGPathAddEllipseInRect(path, transform, rect);
    return path;
}

CGPathRef CGPathCreateWithRoundedRect(CGRect rect, CGFloat cornerWidth, CGFloat cornerHeight,
                                      const CGAffineTransform* transform) {
    CGMutablePathRef path = CGPathCreateMutable();
    CGPathAddRoundedRect(path, transform, rect, cornerWidth, cornerHeight);
    return path;
}

CGPathRef CGPathRetain(CGPathRef path) {
    return reinterpret_cast<CGPathRef>(objc_retain(cocoa::asId(path)));
}

void CGPathRelease(CGPathRef path) {
    objc_release(cocoa::asId(path));
}

void CGPathMoveToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat x, CGFloat y) {
    cg::build(path, m, __func__, [&](cg::PathBuilder& b) { b.moveTo({ x, y }); });
}

void CGPathAddLineToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat x, CGFloat y) {
    cg::build(path, m, __func__, [&](cg::PathBuilder& b) { b.lineTo({ x, y }); });
}

void CGPathAddQuadCurveToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat cpx, CGFloat cpy,
                               CGFloat x, CGFloat y) {
    cg::build(path, m, __func__, [&](cg::PathBuilder& b) { b.quadTo({ cpx, cpy }, { x, y }); });
}

void CGPathAddCurveToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat cp1x, CGFloat cp1y,
                           CGFloat cp2x, CGFloat cp2y, CGFloat x, CGFloat y) {
    cg::build(path, m, __func__, [&](cg::PathBuilder& b) {
        b.curveTo({ cp1x, cp1y }, { cp2x, cp2y }, { x, y });
    });
}

void CGPathAddArc(CGMutablePathRef path, const CGAffineTransform* m, CGFloat x, CGFloat y, CGFloat radius,
                  CGFloat startAngle, CGFloat endAngle, bool clockwise) {
    cg::build(path, m, __func__, [&](cg::PathBuilder& b) {
        b.arc({ x, y }, radius, startAngle, endAngle, clockwise);
    });
}

void CGPathAddArcToPoint(CGMutablePathRef path, const CGAffineTransform* m, CGFloat x1, CGFloat y1,
                         CGFloat x2, CGFloat y2, CGFloat radius) {
    cg::build(path, m, __func__, [&](cg::PathBuilder& b) { b.arcToPoint({ x1, y1 }, { x2, y2 }, radius); });
}

void CGPathAddRect(CGMutablePathRef path, const CGAffineTransform* m, CGRect rect) {
    cg::build(path, m, __func__, [&](cg::PathBuilder& b) { b.rect(cocoa::toQRectF(rect)); });
}

void CGPathAddEllipseInRect(CGMutablePathRef path, const CGAffineTransform* m, CGRect rect) {
    cg::build(path, m, __func__, [&](cg::PathBuilder& b) { b.ellipse(cocoa::toQRectF(rect)); });
}

void CGPathAddRoundedRect(CGMutablePathRef path, const CGAffineTransform* m, CGRect rect, CGFloat cornerWidth,
                          CGFloat cornerHeight) {
    cg::build(path, m, __func__,
              [&](cg::PathBuilder& b) { b.roundedRect(cocoa::toQRectF(rect), cornerWidth, cornerHeight); });
}

void CGPathAddPath(CGMutablePathRef path, const CGAffineTransform* m, CGPathRef other) {
    if (!other)
        return;
    QPainterPath added = cg::pathData(other, __func__);
    cg::build(path, m, __func__, [&](cg::PathBuilder& b) { b.path(added); });
}

void CGPathCloseSubpath(CGMutablePathRef path) {
    cg::build(path, nullptr, __func__, [](cg::PathBuilder& b) { b.close(); });
}

bool CGPathIsEmpty(CGPathRef path) {
    return !path || cg::pathData(path, __func__).elementCount() == 0;
}

bool CGPathEqualToPath(CGPathRef path1, CGPathRef path2) {
    if (!path1 || !path2)
        return path1 == path2;
    return cg::pathData(path1, __func__) == cg::pathData(path2, __func__);
}

CGPoint CGPathGetCurrentPoint(CGPathRef path) {
    if (CGPathIsEmpty(path))
        return CGPointZero;
    QPointF point = cg::pathData(path, __func__).currentPosition();
    return CGPointMake(point.x(), point.y());
}

CGRect CGPathGetBoundingBox(CGPathRef path) {
    if (!path)
        return CGRectNull;
    const QPainterPath& data = cg::pathData(path, __func__);
    return cg::boundsOrNull(data, data.controlPointRect());
}

CGRect CGPathGetPathBoundingBox(CGPathRef path) {
    if (!path)
        return CGRectNull;
    const QPainterPath& data = cg::pathData(path, __func__);
    return cg::boundsOrNull(data, data.boundingRect());
}

bool CGPathContainsPoint(CGPathRef path, const CGAffineTransform* m, CGPoint point, bool eoFill) {
    if (!path)
        return false;
    QPainterPath filled = cg::transformOf(m).map(cg::pathData(path, __func__));
    filled.setFillRule(eoFill ? Qt::OddEvenFill : Qt::WindingFill);
    return filled.contains(QPointF(point.x, point.y));
}
