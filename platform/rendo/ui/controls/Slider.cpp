#include "platform/rendo/ui/controls/Slider.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/ui/controls/QtValues.h"
#include "platform/rendo/ui/controls/detail/HostedSignals.h"

#include <QSlider>

#include <algorithm>

namespace rendo {

Slider::Slider()
    : HostedControl(new QSlider(Qt::Horizontal), "RDOSlider") {
    whenSignalled(slider(), &QSlider::valueChanged, [this](int) { onValueChanged(); });
}

QSlider* Slider::slider() const {
    return static_cast<QSlider*>(hostedWidget());
}

std::int64_t Slider::Minimum() const {
    return slider()->minimum();
}

void Slider::setMinimum(std::int64_t minimum) {
    setRange(minimum, Maximum());
}

std::int64_t Slider::Maximum() const {
    return slider()->maximum();
}

void Slider::setMaximum(std::int64_t maximum) {
    setRange(Minimum(), maximum);
}

void Slider::setRange(std::int64_t minimum, std::int64_t maximum) {
    if (minimum > maximum)
        throw InvalidArgumentException("A slider's minimum " + std::to_string(minimum) +
                                       " lies above its maximum " + std::to_string(maximum) + ".");
    slider()->setRange(detail::toQtInt(minimum), detail::toQtInt(maximum));
}

std::int64_t Slider::Value() const {
    return slider()->value();
}

void Slider::setValue(std::int64_t value) {
    slider()->setValue(int(std::clamp(value, Minimum(), Maximum())));
}

std::int64_t Slider::LineStep() const {
    return slider()->singleStep();
}

void Slider::setLineStep(std::int64_t step) {
    slider()->setSingleStep(detail::toQtInt(step));
}

std::int64_t Slider::PageStep() const {
    return slider()->pageStep();
}

bool Slider::LiveScroll() const {
    return slider()->hasTracking();
}

void Slider::setLiveScroll(bool live) {
    slider()->setTracking(live);
}

void Slider::setTickMarkStyle(TickMarkStyles style) {
    static constexpr QSlider::TickPosition kPositions[] = { QSlider::NoTicks, QSlider::TicksBelow,
                                                            QSlider::TicksAbove, QSlider::TicksBothSides };
    m_tickMarkStyle = style;
    slider()->setTickPosition(kPositions[int(style)]);
}

void Slider::setPageStep(std::int64_t step) {
    slider()->setPageStep(detail::toQtInt(step));
    slider()->setTickInterval(detail::toQtInt(step));
}

void Slider::resized() {
    HostedControl::resized();
    slider()->setOrientation(Height() > Width() ? Qt::Vertical : Qt::Horizontal);
}

} // namespace rendo
