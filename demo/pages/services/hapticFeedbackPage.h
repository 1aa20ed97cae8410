#pragma once

// The haptic feedback page, a flex-view item of 300 x 300 points: three sliders (0 to 10, step 1,
// live), each performing its fixed pattern (generic, alignment, level change) at every change of
// its value, where the system has a haptic performer. Main thread only.

#include "kit/flexview/VqFlexViewItem.h"
#include "platform/rendo/ui/controls/Label.h"
#include "platform/rendo/ui/controls/Slider.h"

#include <array>

class hapticFeedbackPage : public VqFlexViewItem {
public:
    hapticFeedbackPage();

    const rendo::Ref<rendo::Label>& tLabel(std::size_t index) const { return m_tLabel.at(index); }
    const rendo::Ref<rendo::Slider>& Slider1() const { return m_sliders[0]; }
    const rendo::Ref<rendo::Slider>& Slider2() const { return m_sliders[1]; }
    const rendo::Ref<rendo::Slider>& Slider3() const { return m_sliders[2]; }

    void Slider1_ValueChanged();
    void Slider2_ValueChanged();
    void Slider3_ValueChanged();

private:
    std::array<rendo::Ref<rendo::Label>, 4> m_tLabel;
    std::array<rendo::Ref<rendo::Slider>, 3> m_sliders;
};
