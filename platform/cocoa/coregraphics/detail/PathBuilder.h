#pragma once

// Appends CoreGraphics' path elements to a QPainterPath, mapping every point through a transform at
// the moment it is added (a path's own transform argument, or a context's CTM). Arcs become cubic
// Béziers built in the caller's space, so they stay exact under any affine transform. An element
// that needs a current point and finds none is ignored with a warning naming the function, as
// CoreGraphics does.

#include <QPainterPath>
#include <QTransform>

namespace cocoa::cg {

class PathBuilder {
public:
    PathBuilder(QPainterPath& path, const QTransform& transform, const char* function)
        : m_path(path)
        , m_transform(transform)
        , m_function(function) {}

    void moveTo(QPointF point);
    void lineTo(QPointF point);
    void quadTo(QPointF control, QPointF end);
    void curveTo(QPointF control1, QPointF control2, QPointF end);
    // Angles in radians from the x axis; `clockwise` as seen with y pointing up.
    void arc(QPointF center, qreal radius, qreal startAngle, qreal endAngle, bool clockwise);
    // The arc tangent to the lines from the current point to `corner` and from `corner` to `end`.
    void arcToPoint(QPointF corner, QPointF end, qreal radius);
    void rect(const QRectF& rect);
    void ellipse(const QRectF& rect);
    void roundedRect(const QRectF& rect, qreal cornerWidth, qreal cornerHeight);
    // Another path's elements, already in the caller's space.
    void path(const QPainterPath& path);
    void close();

private:
    bool hasCurrentPoint() const { return m_path.elementCount() > 0; }
    bool requireCurrentPoint() const;
    // Appends the arc from `startAngle` turning by `sweep`, joined to the path by a line.
    void appendArc(QPointF center, qreal radius, qreal startAngle, qreal sweep);

    QPainterPath& m_path;
    QTransform m_transform;
    const char* m_function;
};

// CoreGraphics' rectangle: from the origin along x first, then closed.
QPainterPath rectPath(const QRectF& rect);

} // namespace cocoa::cg
