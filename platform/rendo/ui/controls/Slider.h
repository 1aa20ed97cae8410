#pragma once

// A slider, horizontal unless it is taller than wide. ValueChanged follows every change of Value;
// without LiveScroll a drag changes Value only when the thumb is released.

#include "platform/rendo/ui/controls/HostedControl.h"

class QSlider;

namespace rendo {

class Slider : public HostedControl {
public:
    // Where the tick marks stand: below (right of) the track, above (left of) it, or on both sides.
    // They mark every PageStep.
    enum class TickMarkStyles { None, BottomRight, TopLeft, Both };

    Event<void(), Slider> ValueChanged { this, "ValueChanged" };

    Slider();

    // Minimum above Maximum raises InvalidArgumentException; Value is kept within them.
    std::int64_t Minimum() const;
    void setMinimum(std::int64_t minimum);
    std::int64_t Maximum() const;
    void setMaximum(std::int64_t maximum);
    std::int64_t Value() const;
    void setValue(std::int64_t value);
    // The change of an arrow key, and of a click in the track.
    std::int64_t LineStep() const;
    void setLineStep(std::int64_t step);
    std::int64_t PageStep() const;
    void setPageStep(std::int64_t step);
    bool LiveScroll() const;
    void setLiveScroll(bool live);
    TickMarkStyles TickMarkStyle() const { return m_tickMarkStyle; }
    void setTickMarkStyle(TickMarkStyles style);

protected:
    virtual void onValueChanged() { ValueChanged.raise(); }
    void resized() override;

private:
    QSlider* slider() const;
    void setRange(std::int64_t minimum, std::int64_t maximum);

    TickMarkStyles m_tickMarkStyle { TickMarkStyles::None };
};

} // namespace rendo
