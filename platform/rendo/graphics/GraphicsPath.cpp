#include "platform/rendo/graphics/GraphicsPath.h"

#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace rendo {

namespace {

constexpr double kFullTurn = 2 * std::numbers::pi;

// The signed sweep from `start` to `end` in the direction asked for: positive when clockwise on
// screen. Equal angles sweep nothing; angles a full turn or more apart sweep a whole circle.
double sweepOf(double start, double end, bool clockwise) {
    const double difference = clockwise ? end - start : start - end;
    double sweep = difference >= kFullTurn ? kFullTurn : std::fmod(difference, kFullTurn);
    if (sweep < 0)
        sweep += kFullTurn;
    return clockwise ? sweep : -sweep;
}

double degrees(double radians) {
    return radians * 180 / std::numbers::pi;
}

} // namespace

GraphicsPath::GraphicsPath()
    : m_path(std::make_unique<QPainterPath>()) {}

GraphicsPath::~GraphicsPath() = default;

void GraphicsPath::MoveToPoint(double x, double y) {
    m_path->moveTo(x, y);
}

void GraphicsPath::ensureStart() {
    if (m_path->elementCount() == 0)
        m_path->moveTo(0, 0);
}

void GraphicsPath::AddLineToPoint(double x, double y) {
    ensureStart();
    m_path->lineTo(x, y);
}

void GraphicsPath::AddQuadraticCurveToPoint(double controlX, double controlY, double x, double y) {
    ensureStart();
    m_path->quadTo(controlX, controlY, x, y);
}

void GraphicsPath::AddCurveToPoint(double control1X, double control1Y, double control2X, double control2Y,
                                   double x, double y) {
    ensureStart();
    m_path->cubicTo(control1X, control1Y, control2X, control2Y, x, y);
}

void GraphicsPath::AddArc(double centerX, double centerY, double radius, double startAngle, double endAngle,
                          bool clockwise) {
    const QPointF start(centerX + radius * std::cos(startAngle), centerY + radius * std::sin(startAngle));
    if (m_path->elementCount() == 0)
        m_path->moveTo(start);
    // Qt counts angles in degrees toward negative y, the other way round from ours.
    const QRectF bounds(centerX - radius, centerY - radius, 2 * radius, 2 * radius);
    m_path->arcTo(bounds, -degrees(startAngle), -degrees(sweepOf(startAngle, endAngle, clockwise)));
}

void GraphicsPath::AddRectangle(double x, double y, double width, double height) {
    m_path->addRect(x, y, width, height);
}

void GraphicsPath::AddRoundRectangle(double x, double y, double width, double height, double arcWidth,
                                     double arcHeight) {
    m_path->addRoundedRect(x, y, width, height, arcWidth / 2, arcHeight / 2);
}

void GraphicsPath::CloseSubpath() {
    m_path->closeSubpath();
}

bool GraphicsPath::IsEmpty() const {
    return m_path->isEmpty();
}

Point GraphicsPath::CurrentPoint() const {
    const QPointF point = m_path->currentPosition();
    return { point.x(), point.y() };
}

bool GraphicsPath::Contains(double x, double y) const {
    return m_path->contains(QPointF(x, y));
}

} // namespace rendo
