// NSBezierPath: a path in user space with its own line settings, filled, stroked or clipped to in
// the current graphics context with the colours NSColor set there.

#include "platform/cocoa/CoreGraphics.h"
#include "platform/cocoa/appkit/drawing/ContextDrawing.h"
#include "platform/cocoa/appkit/drawing/DrawingRegistration.h"
#include "platform/cocoa/appkit/drawing/GraphicsState.h"
#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/cocoa/foundation/NSGeometryQt.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/ObjC.h"

#include <QPainterPath>
#include <QPen>

#include <cmath>
#include <numbers>
#include <sstream>
#include <vector>

namespace cocoa::drawing {

namespace {

CGFloat s_defaultLineWidth = 1;

struct PathData {
    QPainterPath path;
    CGFloat lineWidth = s_defaultLineWidth;
    NSLineCapStyle cap = NSLineCapStyleButt;
    NSLineJoinStyle join = NSLineJoinStyleMiter;
    NSWindingRule winding = NSWindingRuleNonZero;
    CGFloat miterLimit = 10;
    CGFloat flatness = 0.6;
    std::vector<CGFloat> dashes;
    CGFloat dashPhase = 0;
    bool hasCurrentPoint = false;
};

objc::Ivars<PathData> s_path;

Class pathClass() {
    static Class cls = cocoa::requireClass("NSBezierPath");
    return cls;
}

id newPath() {
    id path = objc::send<id>(objc::send<id>(reinterpret_cast<id>(pathClass()), "alloc"_sel), "init"_sel);
    return objc_autorelease(path);
}

id pathWith(const std::function<void(QPainterPath&)>& build) {
    id path = newPath();
    build(s_path(path).path);
    s_path(path).hasCurrentPoint = !s_path(path).path.isEmpty();
    return path;
}

void requireCurrentPoint(id self, SEL cmd) {
    if (!s_path(self).hasCurrentPoint)
        cocoa::raiseInMethod(objc::kInternalInconsistencyException, self, cmd,
                             "no current point for the path");
}

Qt::FillRule fillRuleOf(const PathData& data) {
    return data.winding == NSWindingRuleEvenOdd ? Qt::OddEvenFill : Qt::WindingFill;
}

QPainterPath filled(const PathData& data) {
    QPainterPath path = data.path;
    path.setFillRule(fillRuleOf(data));
    return path;
}

QPen penOf(const PathData& data, const QBrush& brush) {
    QPen pen(brush, data.lineWidth);
    // Width 0 is the thinnest line the device draws.
    pen.setCosmetic(data.lineWidth <= 0);
    pen.setCapStyle(data.cap == NSLineCapStyleRound    ? Qt::RoundCap
                    : data.cap == NSLineCapStyleSquare ? Qt::SquareCap
                                                       : Qt::FlatCap);
    pen.setJoinStyle(data.join == NSLineJoinStyleRound   ? Qt::RoundJoin
                     : data.join == NSLineJoinStyleBevel ? Qt::BevelJoin
                                                         : Qt::MiterJoin);
    pen.setMiterLimit(data.miterLimit);
    if (!data.dashes.empty() && data.lineWidth > 0) {
        QList<qreal> pattern;
        for (CGFloat dash : data.dashes)
            pattern.append(std::max(dash, 1e-3) / data.lineWidth);
        if (pattern.size() % 2)
            pattern.append(pattern);
        pen.setDashPattern(pattern);
        pen.setDashOffset(data.dashPhase / data.lineWidth);
    }
    return pen;
}

void fill(id self, SEL) {
    const QPainterPath path = filled(s_path(self));
    paintInCurrentContext(std::nullopt, [&](QPainter& painter, const PaintState& state) {
        painter.fillPath(path, brushFor(state.fill.get(), state, painter));
    });
}

void stroke(id self, SEL) {
    const PathData& data = s_path(self);
    paintInCurrentContext(std::nullopt, [&](QPainter& painter, const PaintState& state) {
        painter.strokePath(data.path, penOf(data, brushFor(state.stroke.get(), state, painter)));
    });
}

CGMutablePathRef toCGPath(const QPainterPath& path) {
    CGMutablePathRef result = CGPathCreateMutable();
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            CGPathMoveToPoint(result, nullptr, e.x, e.y);
        } else if (e.isLineTo()) {
            CGPathAddLineToPoint(result, nullptr, e.x, e.y);
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            const QPainterPath::Element c2 = path.elementAt(i + 1);
            const QPainterPath::Element end = path.elementAt(i + 2);
            CGPathAddCurveToPoint(result, nullptr, e.x, e.y, c2.x, c2.y, end.x, end.y);
            i += 2;
        }
    }
    return result;
}

void addClip(id self, SEL) {
    CGContextRef cg = currentCGContext();
    if (!cg)
        return;
    CGMutablePathRef path = toCGPath(s_path(self).path);
    CGContextBeginPath(cg);
    CGContextAddPath(cg, path);
    if (s_path(self).winding == NSWindingRuleEvenOdd)
        CGContextEOClip(cg);
    else
        CGContextClip(cg);
    CGPathRelease(path);
}

// Angles in degrees, counterclockwise as y points up. Qt measures its angles the other way round.
void appendArc(id self, SEL, NSPoint center, CGFloat radius, CGFloat start, CGFloat end, BOOL clockwise) {
    PathData& data = s_path(self);
    double sweep = clockwise ? start - end : end - start;
    while (sweep < 0)
        sweep += 360;
    while (sweep > 360)
        sweep -= 360;
    const QRectF box(center.x - radius, center.y - radius, 2 * radius, 2 * radius);
    const double radians = start * std::numbers::pi / 180;
    const QPointF first(center.x + radius * std::cos(radians), center.y + radius * std::sin(radians));
    if (data.hasCurrentPoint)
        data.path.lineTo(first);
    else
        data.path.moveTo(first);
    data.path.arcTo(box, -start, clockwise ? sweep : -sweep);
    data.hasCurrentPoint = true;
}

NSPoint currentPoint(id self, SEL cmd) {
    requireCurrentPoint(self, cmd);
    const QPointF point = s_path(self).path.currentPosition();
    return NSMakePoint(point.x(), point.y());
}

void setLineDash(id self, SEL, const CGFloat* pattern, NSInteger count, CGFloat phase) {
    PathData& data = s_path(self);
    data.dashes.assign(pattern, pattern + (pattern && count > 0 ? count : 0));
    data.dashPhase = phase;
}

void getLineDash(id self, SEL, CGFloat* pattern, NSInteger* count, CGFloat* phase) {
    const PathData& data = s_path(self);
    if (pattern)
        std::copy(data.dashes.begin(), data.dashes.end(), pattern);
    if (count)
        *count = NSInteger(data.dashes.size());
    if (phase)
        *phase = data.dashPhase;
}

id describePath(id self, SEL) {
    std::ostringstream text;
    const NSRect bounds = fromQRectF(s_path(self).path.boundingRect());
    text << "Path <" << static_cast<const void*>(self) << ">\n  Bounds: {{" << bounds.origin.x << ", "
         << bounds.origin.y << "}, {" << bounds.size.width << ", " << bounds.size.height
         << "}}\n  Elements: " << s_path(self).path.elementCount();
    return makeNSString(text.str());
}

id copyPath(id self, SEL, void*) {
    id copy = objc::send<id>(objc::send<id>(reinterpret_cast<id>(pathClass()), "alloc"_sel), "init"_sel);
    s_path(copy) = s_path(self);
    return copy;
}

void addConstruction(objc::ClassBuilder& builder) {
    builder.classMethod("bezierPath", [](id, SEL) { return newPath(); })
        .classMethod("bezierPathWithRect:",
                     [](id, SEL, NSRect rect) {
                         return pathWith([&](QPainterPath& p) { p.addRect(toQRectF(rect)); });
                     })
        .classMethod("bezierPathWithOvalInRect:",
                     [](id, SEL, NSRect rect) {
                         return pathWith([&](QPainterPath& p) { p.addEllipse(toQRectF(rect)); });
                     })
        .classMethod("bezierPathWithRoundedRect:xRadius:yRadius:",
                     [](id, SEL, NSRect rect, CGFloat x, CGFloat y) {
                         return pathWith([&](QPainterPath& p) { p.addRoundedRect(toQRectF(rect), x, y); });
                     })
        .method("moveToPoint:",
                [](id self, SEL, NSPoint point) {
                    s_path(self).path.moveTo(point.x, point.y);
                    s_path(self).hasCurrentPoint = true;
                })
        .method("lineToPoint:",
                [](id self, SEL cmd, NSPoint point) {
                    requireCurrentPoint(self, cmd);
                    s_path(self).path.lineTo(point.x, point.y);
                })
        .method("curveToPoint:controlPoint1:controlPoint2:",
                [](id self, SEL cmd, NSPoint end, NSPoint c1, NSPoint c2) {
                    requireCurrentPoint(self, cmd);
                    s_path(self).path.cubicTo(c1.x, c1.y, c2.x, c2.y, end.x, end.y);
                })
        .method("relativeMoveToPoint:",
                [](id self, SEL cmd, NSPoint delta) {
                    const NSPoint from = currentPoint(self, cmd);
                    s_path(self).path.moveTo(from.x + delta.x, from.y + delta.y);
                })
        .method("relativeLineToPoint:",
                [](id self, SEL cmd, NSPoint delta) {
                    const NSPoint from = currentPoint(self, cmd);
                    s_path(self).path.lineTo(from.x + delta.x, from.y + delta.y);
                })
        .method("closePath", [](id self, SEL) { s_path(self).path.closeSubpath(); })
        .method("removeAllPoints",
                [](id self, SEL) {
                    s_path(self).path.clear();
                    s_path(self).hasCurrentPoint = false;
                })
        .method("appendBezierPathWithRect:",
                [](id self, SEL, NSRect rect) {
                    s_path(self).path.addRect(toQRectF(rect));
                    s_path(self).hasCurrentPoint = true;
                })
        .method("appendBezierPathWithOvalInRect:",
                [](id self, SEL, NSRect rect) {
                    s_path(self).path.addEllipse(toQRectF(rect));
                    s_path(self).hasCurrentPoint = true;
                })
        .method("appendBezierPathWithRoundedRect:xRadius:yRadius:",
                [](id self, SEL, NSRect rect, CGFloat x, CGFloat y) {
                    s_path(self).path.addRoundedRect(toQRectF(rect), x, y);
                    s_path(self).hasCurrentPoint = true;
                })
        .method("appendBezierPathWithArcWithCenter:radius:startAngle:endAngle:clockwise:", &appendArc)
        .method("appendBezierPathWithArcWithCenter:radius:startAngle:endAngle:",
                [](id self, SEL cmd, NSPoint center, CGFloat radius, CGFloat start, CGFloat end) {
                    appendArc(self, cmd, center, radius, start, end, NO);
                })
        .method("appendBezierPath:", [](id self, SEL cmd, id other) {
            cocoa::requireArgument(other, self, cmd);
            s_path(self).path.addPath(s_path(other).path);
            s_path(self).hasCurrentPoint = !s_path(self).path.isEmpty();
        });
}

void addLineSettings(objc::ClassBuilder& builder) {
    builder.method("lineWidth", [](id self, SEL) { return s_path(self).lineWidth; })
        .method("setLineWidth:", [](id self, SEL, CGFloat width) { s_path(self).lineWidth = width; })
        .method("lineCapStyle", [](id self, SEL) { return s_path(self).cap; })
        .method("setLineCapStyle:", [](id self, SEL, NSLineCapStyle cap) { s_path(self).cap = cap; })
        .method("lineJoinStyle", [](id self, SEL) { return s_path(self).join; })
        .method("setLineJoinStyle:", [](id self, SEL, NSLineJoinStyle join) { s_path(self).join = join; })
        .method("windingRule", [](id self, SEL) { return s_path(self).winding; })
        .method("setWindingRule:", [](id self, SEL, NSWindingRule rule) { s_path(self).winding = rule; })
        .method("miterLimit", [](id self, SEL) { return s_path(self).miterLimit; })
        .method("setMiterLimit:", [](id self, SEL, CGFloat limit) { s_path(self).miterLimit = limit; })
        .method("flatness", [](id self, SEL) { return s_path(self).flatness; })
        .method("setFlatness:", [](id self, SEL, CGFloat flatness) { s_path(self).flatness = flatness; })
        .method("setLineDash:count:phase:", &setLineDash)
        .method("getLineDash:count:phase:", &getLineDash)
        .classMethod("defaultLineWidth", [](id, SEL) { return s_defaultLineWidth; })
        .classMethod("setDefaultLineWidth:", [](id, SEL, CGFloat width) { s_defaultLineWidth = width; });
}

void addQueriesAndDrawing(objc::ClassBuilder& builder) {
    builder.method("bounds", [](id self, SEL) { return fromQRectF(s_path(self).path.boundingRect()); })
        .method("controlPointBounds",
                [](id self, SEL) { return fromQRectF(s_path(self).path.controlPointRect()); })
        .method("isEmpty", [](id self, SEL) { return BOOL(s_path(self).path.isEmpty()); })
        .method("elementCount", [](id self, SEL) { return NSInteger(s_path(self).path.elementCount()); })
        .method("currentPoint", &currentPoint)
        .method("containsPoint:",
                [](id self, SEL, NSPoint point) {
                    return BOOL(filled(s_path(self)).contains(QPointF(point.x, point.y)));
                })
        .method("CGPath", [](id self, SEL) { return objc_autorelease(asId(toCGPath(s_path(self).path))); })
        .method("fill", &fill)
        .method("stroke", &stroke)
        .method("addClip", &addClip)
        .classMethod("fillRect:",
                     [](id cls, SEL, NSRect rect) {
                         fill(objc::send<id>(cls, "bezierPathWithRect:"_sel, rect), nullptr);
                     })
        .classMethod("strokeRect:",
                     [](id cls, SEL, NSRect rect) {
                         stroke(objc::send<id>(cls, "bezierPathWithRect:"_sel, rect), nullptr);
                     })
        .classMethod("clipRect:",
                     [](id cls, SEL, NSRect rect) {
                         addClip(objc::send<id>(cls, "bezierPathWithRect:"_sel, rect), nullptr);
                     })
        .classMethod("strokeLineFromPoint:toPoint:",
                     [](id, SEL, NSPoint from, NSPoint to) {
                         id path = newPath();
                         objc::send<void>(path, "moveToPoint:"_sel, from);
                         objc::send<void>(path, "lineToPoint:"_sel, to);
                         stroke(path, nullptr);
                     })
        .method("description", &describePath)
        .method("copyWithZone:", &copyPath);
}

} // namespace

void registerBezierPathClass() {
    objc::ClassBuilder builder("NSBezierPath", "NSObject");
    builder.storage(s_path).conforms("NSCopying");
    addConstruction(builder);
    addLineSettings(builder);
    addQueriesAndDrawing(builder);
    builder.registerClass();
}

} // namespace cocoa::drawing
