#include "platform/rendo/ui/controls/Rectangle.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/ui/controls/QtValues.h"

#include <QPainter>
#include <QPainterPath>

namespace rendo {

namespace {

void requireNotNegative(double value, const char* what) {
    if (value < 0)
        throw InvalidArgumentException(std::string("A rectangle's ") + what + " cannot be negative.");
}

QPainterPath roundedRect(const QRectF& rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

} // namespace

void Rectangle::setFillColor(Color color) {
    m_fillColor = color;
    Invalidate();
}

void Rectangle::setBorderColor(Color color) {
    m_borderColor = color;
    Invalidate();
}

void Rectangle::setBorderThickness(double thickness) {
    requireNotNegative(thickness, "border thickness");
    m_borderThickness = thickness;
    Invalidate();
}

void Rectangle::setCornerRadius(double radius) {
    requireNotNegative(radius, "corner radius");
    m_cornerRadius = radius;
    Invalidate();
}

// The border is the ring between the outer shape and the shape inset by its thickness, so it
// lies inside the control as the framework's outlines do.
void Rectangle::drawControl(QPainter& painter, const QRectF&) {
    const QRectF outer(0, 0, Width(), Height());
    const double inset = std::min({ m_borderThickness, outer.width() / 2, outer.height() / 2 });
    const QPainterPath outside = roundedRect(outer, m_cornerRadius);
    const QPainterPath inside =
        roundedRect(outer.adjusted(inset, inset, -inset, -inset), std::max(0.0, m_cornerRadius - inset));
    painter.setRenderHint(QPainter::Antialiasing, m_cornerRadius > 0);
    painter.fillPath(inside, detail::toQColor(m_fillColor));
    painter.fillPath(outside.subtracted(inside), detail::toQColor(m_borderColor));
}

} // namespace rendo
