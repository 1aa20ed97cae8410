#include "platform/cocoa/coregraphics/detail/PathBuilder.h"

#include <QLineF>
#include <QtDebug>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace cocoa::cg {

namespace {

constexpr qreal kTwoPi = 2 * std::numbers::pi;

QPointF onCircle(QPointF center, qreal radius, qreal angle) {
    return center + radius * QPointF(std::cos(angle), std::sin(angle));
}

// The signed turn from start to end: within one full turn in the asked direction, a full turn when
// the angles are a turn or more apart in that direction.
qreal sweepOf(qreal startAngle, qreal endAngle, bool clockwise) {
    qreal delta = endAngle - startAngle;
    if (clockwise) {
        if (delta <= -kTwoPi)
            return -kTwoPi;
        qreal sweep = std::fmod(delta, kTwoPi);
        return sweep > 0 ? sweep - kTwoPi : sweep;
    }
    if (delta >= kTwoPi)
        return kTwoPi;
    qreal sweep = std::fmod(delta, kTwoPi);
    return sweep < 0 ? sweep + kTwoPi : sweep;
}

QPointF unit(QPointF vector) {
    qreal length = std::hypot(vector.x(), vector.y());
    return length > 0 ? vector / length : QPointF();
}

} // namespace

QPainterPath rectPath(const QRectF& rect) {
    QRectF r = rect.normalized();
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right(), r.top());
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    return path;
}

bool PathBuilder::requireCurrentPoint() const {
    if (!hasCurrentPoint())
        qWarning("%s: no current point.", m_function);
    return hasCurrentPoint();
}

void PathBuilder::moveTo(QPointF point) {
    m_path.moveTo(m_transform.map(point));
}

void PathBuilder::lineTo(QPointF point) {
    if (requireCurrentPoint())
        m_path.lineTo(m_transform.map(point));
}

void PathBuilder::quadTo(QPointF control, QPointF end) {
    if (requireCurrentPoint())
        m_path.quadTo(m_transform.map(control), m_transform.map(end));
}

void PathBuilder::curveTo(QPointF control1, QPointF control2, QPointF end) {
    if (requireCurrentPoint())
        m_path.cubicTo(m_transform.map(control1), m_transform.map(control2), m_transform.map(end));
}

void PathBuilder::appendArc(QPointF center, qreal radius, qreal startAngle, qreal sweep) {
    QPointF start = m_transform.map(onCircle(center, radius, startAngle));
    if (hasCurrentPoint())
        m_path.lineTo(start);
    else
        m_path.moveTo(start);
    int segments = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (std::numbers::pi / 2) - 1e-9)));
    qreal step = sweep / segments;
    qreal handle = 4.0 / 3.0 * std::tan(step / 4) * radius;
    for (int i = 0; i < segments; ++i) {
        qreal a0 = startAngle + i * step;
        qreal a1 = a0 + step;
        QPointF p0 = onCircle(center, radius, a0);
        QPointF p1 = onCircle(center, radius, a1);
        QPointF c0 = p0 + handle * QPointF(-std::sin(a0), std::cos(a0));
        QPointF c1 = p1 - handle * QPointF(-std::sin(a1), std::cos(a1));
        m_path.cubicTo(m_transform.map(c0), m_transform.map(c1), m_transform.map(p1));
    }
}

void PathBuilder::arc(QPointF center, qreal radius, qreal startAngle, qreal endAngle, bool clockwise) {
    appendArc(center, radius, startAngle, sweepOf(startAngle, endAngle, clockwise));
}

void PathBuilder::arcToPoint(QPointF corner, QPointF end, qreal radius) {
    if (!requireCurrentPoint())
        return;
    bool invertible = false;
    QPointF current = m_transform.inverted(&invertible).map(m_path.currentPosition());
    QPointF toCurrent = unit(current - corner);
    QPointF toEnd = unit(end - corner);
    qreal cross = toCurrent.x() * toEnd.y() - toCurrent.y() * toEnd.x();
    if (!invertible || radius <= 0 || std::fabs(cross) < 1e-12 || toCurrent.isNull() || toEnd.isNull()) {
        lineTo(corner);
        return;
    }
    qreal halfAngle = std::acos(std::clamp(QPointF::dotProduct(toCurrent, toEnd), -1.0, 1.0)) / 2;
    qreal tangentDistance = radius / std::tan(halfAngle);
    QPointF center = corner + unit(toCurrent + toEnd) * (radius / std::sin(halfAngle));
    QPointF first = corner + toCurrent * tangentDistance;
    QPointF second = corner + toEnd * tangentDistance;
    qreal startAngle = std::atan2(first.y() - center.y(), first.x() - center.x());
    qreal endAngle = std::atan2(second.y() - center.y(), second.x() - center.x());
    qreal sweep = std::remainder(endAngle - startAngle, kTwoPi);
    appendArc(center, radius, startAngle, sweep);
}

void PathBuilder::rect(const QRectF& rect) {
    path(rectPath(rect));
}

void PathBuilder::ellipse(const QRectF& rect) {
    QRectF r = rect.normalized();
    QPainterPath circle;
    PathBuilder(circle, QTransform(), m_function).arc(QPointF(), 1, 0, kTwoPi, false);
    circle.closeSubpath();
    QTransform stretch = QTransform::fromScale(r.width() / 2, r.height() / 2) *
                         QTransform::fromTranslate(r.center().x(), r.center().y());
    path(stretch.map(circle));
}

void PathBuilder::roundedRect(const QRectF& rect, qreal cornerWidth, qreal cornerHeight) {
    QPainterPath rounded;
    rounded.addRoundedRect(rect.normalized(), std::max(cornerWidth, 0.0), std::max(cornerHeight, 0.0));
    path(rounded);
}

void PathBuilder::path(const QPainterPath& path) {
    m_path.addPath(m_transform.map(path));
}

void PathBuilder::close() {
    if (hasCurrentPoint())
        m_path.closeSubpath();
}

} // namespace cocoa::cg
