#include "platform/rendo/ui/controls/ScrollBar.h"

#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Exceptions.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace rendo {

namespace {

// Room between the knob and the bar's long edges.
constexpr double kKnobInset = 3;

} // namespace

ScrollBar::ScrollBar()
    : RectControl("RDOScroller") {}

void ScrollBar::setMinimum(std::int64_t minimum) {
    if (minimum > upper())
        throw InvalidArgumentException("A scroll bar's minimum " + std::to_string(minimum) +
                                       " lies above its maximum " + std::to_string(m_maximum) + ".");
    setRange(minimum, m_maximum);
}

void ScrollBar::setMaximum(std::int64_t maximum) {
    const bool changed = maximum != m_maximum;
    auto self = weak_from_this();
    setRange(m_minimum, maximum);
    if (changed && !self.expired())
        didSetByCode();
}

void ScrollBar::setRange(std::int64_t minimum, std::int64_t maximum) {
    m_minimum = minimum;
    m_maximum = maximum;
    Invalidate();
    moveTo(m_value);
}

void ScrollBar::setValue(std::int64_t value) {
    if (value == m_value)
        return;
    auto self = weak_from_this();
    moveTo(value);
    if (!self.expired())
        didSetByCode();
}

void ScrollBar::moveTo(std::int64_t value) {
    value = std::clamp(value, m_minimum, upper());
    if (value == m_value)
        return;
    m_value = value;
    Invalidate();
    onValueChanged();
}

void ScrollBar::setPageStep(std::int64_t step) {
    m_pageStep = step;
    Invalidate();
}

double ScrollBar::knobLength() const {
    const double range = double(upper() - m_minimum);
    const double page = double(std::max<std::int64_t>(m_pageStep, 1));
    return std::clamp(length() * page / (range + page), std::min(kMinimumKnob, length()), length());
}

double ScrollBar::knobStart(std::int64_t value) const {
    const double range = double(upper() - m_minimum);
    if (range <= 0)
        return 0;
    return (length() - knobLength()) * double(value - m_minimum) / range;
}

std::int64_t ScrollBar::valueAfterTravel(double travel) const {
    const double room = length() - knobLength();
    if (room <= 0 || !m_drag)
        return m_value;
    const double range = double(upper() - m_minimum);
    const double value = double(m_drag->startValue) + travel * range / room;
    return std::clamp(std::int64_t(std::lround(value)), m_minimum, upper());
}

QRectF ScrollBar::knobRect() const {
    const double start = knobStart(m_drag ? m_drag->shownValue : m_value);
    if (isVertical())
        return QRectF(kKnobInset, start, Width() - 2 * kKnobInset, knobLength());
    return QRectF(start, kKnobInset, knobLength(), Height() - 2 * kKnobInset);
}

bool ScrollBar::onMouseDown(int x, int y) {
    auto self = weak_from_this();
    if (RectControl::onMouseDown(x, y))
        return true;
    return !self.expired() && trackPress(x, y);
}

bool ScrollBar::trackPress(int x, int y) {
    const QRectF knob = knobRect();
    if (knob.contains(x, y)) {
        m_drag = Drag { along(x, y), m_value, m_value };
        return true;
    }
    const double knobFrom = isVertical() ? knob.top() : knob.left();
    moveTo(along(x, y) < knobFrom ? m_value - m_pageStep : m_value + m_pageStep);
    return true;
}

void ScrollBar::onMouseDrag(int x, int y) {
    if (m_drag) {
        const std::int64_t value = valueAfterTravel(along(x, y) - m_drag->origin);
        m_drag->shownValue = value;
        Invalidate();
        if (m_liveScroll) {
            auto self = weak_from_this();
            moveTo(value);
            if (self.expired())
                return;
        }
    }
    RectControl::onMouseDrag(x, y);
}

void ScrollBar::onMouseUp(int x, int y) {
    if (auto drag = std::exchange(m_drag, std::nullopt)) {
        auto self = weak_from_this();
        moveTo(drag->shownValue);
        if (self.expired())
            return;
    }
    RectControl::onMouseUp(x, y);
}

bool ScrollBar::onMouseWheel(int x, int y, int deltaX, int deltaY) {
    auto self = weak_from_this();
    if (RectControl::onMouseWheel(x, y, deltaX, deltaY) || self.expired())
        return true;
    const int lines = isVertical() ? deltaY : deltaX;
    if (lines == 0)
        return false;
    moveTo(m_value + lines * m_lineStep);
    return true;
}

// The track is the view's to draw: a replaced slot method changes what shows behind the knob.
void ScrollBar::drawControl(QPainter& painter, const QRectF&) {
    objc::send<void>(nativeView(), "drawKnobSlotInRect:highlight:"_sel, NSMakeRect(0, 0, Width(), Height()),
                     BOOL(NO));
    const QRectF knob = knobRect();
    if (knob.isEmpty() || m_maximum <= m_minimum)
        return;
    const bool dark = nativeWidget()->palette().color(QPalette::Window).lightness() < 128;
    const double radius = std::min(knob.width(), knob.height()) / 2;
    QPainterPath shape;
    shape.addRoundedRect(knob, radius, radius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape, dark ? QColor(255, 255, 255, 110) : QColor(0, 0, 0, 90));
    painter.restore();
}

} // namespace rendo
