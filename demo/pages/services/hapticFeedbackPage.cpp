#include "demo/pages/services/hapticFeedbackPage.h"

#include "kit/util/ViewHelpers.h"

namespace {

constexpr int kHapticPageSize = 300;

void performPattern(AppKit::NSHapticFeedbackPattern pattern) {
    KIVO::VqHapticFeedbackProvide(pattern, AppKit::NSHapticFeedbackPerformanceTime::defaultTime);
}

} // namespace

hapticFeedbackPage::hapticFeedbackPage() {
    setWidth(kHapticPageSize);
    setHeight(kHapticPageSize);
    setTransparent(true);

    m_tLabel[0] = KIVO::makeNamedChild<rendo::Label>("tLabel0", 20, 20, 260, 59);
    m_tLabel[0]->setText(
        "Drag the sliders with a Touchpad on a 2015 MacBook, 2016 MacBook Pro or newer machine");
    m_tLabel[0]->setMultiline(true);
    m_tLabel[0]->setSelectable(false);
    AddControl(m_tLabel[0]);
    const char* captions[] = { "Generic", "Alignment", "Level Change" };
    const char* sliderNames[] = { "Slider1", "Slider2", "Slider3" };
    for (std::size_t index = 0; index < m_sliders.size(); ++index) {
        const int top = 87 + int(index) * 62;
        auto& label = m_tLabel[index + 1];
        label = KIVO::makeNamedChild<rendo::Label>(("tLabel" + std::to_string(index + 1)).c_str(), 20, top,
                                                   100, 20);
        label->setText(captions[index]);
        AddControl(label);
        auto& slider = m_sliders[index];
        slider = KIVO::makeNamedChild<rendo::Slider>(sliderNames[index], 20, top + 22, 260, 30);
        slider->setMinimum(0);
        slider->setMaximum(10);
        slider->setValue(0);
        slider->setLineStep(1);
        slider->setPageStep(1);
        slider->setTickMarkStyle(rendo::Slider::TickMarkStyles::BottomRight);
        slider->setLiveScroll(true);
        AddControl(slider);
    }
    m_sliders[0]->ValueChanged = [this] { Slider1_ValueChanged(); };
    m_sliders[1]->ValueChanged = [this] { Slider2_ValueChanged(); };
    m_sliders[2]->ValueChanged = [this] { Slider3_ValueChanged(); };
}

void hapticFeedbackPage::Slider1_ValueChanged() {
    performPattern(AppKit::NSHapticFeedbackPattern::generic);
}

void hapticFeedbackPage::Slider2_ValueChanged() {
    performPattern(AppKit::NSHapticFeedbackPattern::alignment);
}

void hapticFeedbackPage::Slider3_ValueChanged() {
    performPattern(AppKit::NSHapticFeedbackPattern::levelChange);
}
