#pragma once

// A scroll bar, vertical when it is taller than wide. Its view is an RDOScroller, an NSScroller: the
// bar paints its track by sending drawKnobSlotInRect:highlight: to that view through the runtime
// (so code that replaces the method there decides what lies behind the knob), then the knob.
//
// Value stays within Minimum and Maximum; ValueChanged follows every change of it, never a write of
// the value it has. The knob stands for PageStep of the range: its length is
// PageStep / (Maximum - Minimum + PageStep) of the bar, at least kMinimumKnob points.
//
// Mouse, as a press/move/release machine measured from the press (MouseDown is raised first; True
// keeps the press from the bar's own handling):
//
// | input                 | on the knob                          | in the track                     |
// |-----------------------|--------------------------------------|----------------------------------|
// | press                 | starts a drag from Value             | Value -/+ PageStep toward it     |
// | move (drag)           | Value = start + travel (LiveScroll)  | -                                |
// | release               | ends; without LiveScroll sets Value  | -                                |
//
// Wheel turns not handled by MouseWheel move Value by LineStep per line along the bar.

#include "platform/rendo/ui/RectControl.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace rendo {

class ScrollBar : public RectControl {
public:
    Event<void(), ScrollBar> ValueChanged { this, "ValueChanged" };

    static constexpr double kMinimumKnob = 18;

    ScrollBar();

    // Minimum above Maximum raises InvalidArgumentException; a Maximum below Minimum is kept as set
    // but makes the range empty, at Minimum. A new range pulls Value inside it. A Maximum or Value
    // set to another value then calls didSetByCode.
    std::int64_t Minimum() const { return m_minimum; }
    void setMinimum(std::int64_t minimum);
    std::int64_t Maximum() const { return m_maximum; }
    void setMaximum(std::int64_t maximum);
    std::int64_t Value() const { return m_value; }
    void setValue(std::int64_t value);
    std::int64_t LineStep() const { return m_lineStep; }
    void setLineStep(std::int64_t step) { m_lineStep = step; }
    std::int64_t PageStep() const { return m_pageStep; }
    void setPageStep(std::int64_t step);
    bool LiveScroll() const { return m_liveScroll; }
    void setLiveScroll(bool live) { m_liveScroll = live; }

    bool isVertical() const { return Height() > Width(); }
    // The knob, in points from the bar's top left; shared by painting and hit tests.
    QRectF knobRect() const;

protected:
    virtual void onValueChanged() { ValueChanged.raise(); }
    // Code set Maximum or Value to another value; the bar's own input does not come here.
    virtual void didSetByCode() {}

    // Raises MouseDown, then, when the owner did not take the press, tracks it.
    bool onMouseDown(int x, int y) override;
    void onMouseDrag(int x, int y) override;
    void onMouseUp(int x, int y) override;
    bool onMouseWheel(int x, int y, int deltaX, int deltaY) override;
    void drawControl(QPainter& painter, const QRectF& area) override;

    // The bar's own handling of a press at (x, y): a knob drag or a page step. Answers True.
    bool trackPress(int x, int y);

private:
    void setRange(std::int64_t minimum, std::int64_t maximum);
    // The highest value the range holds: Maximum, or Minimum when Maximum lies below it.
    std::int64_t upper() const { return std::max(m_minimum, m_maximum); }
    // Clamps, stores, redraws and raises ValueChanged: setValue's work, for input and new ranges.
    void moveTo(std::int64_t value);
    double along(int x, int y) const { return isVertical() ? y : x; }
    double length() const { return isVertical() ? Height() : Width(); }
    double knobLength() const;
    // Value where the knob would stand after travelling `travel` points from where the drag began.
    std::int64_t valueAfterTravel(double travel) const;
    // The knob's position along the bar for `value`.
    double knobStart(std::int64_t value) const;

    std::int64_t m_minimum { 0 };
    std::int64_t m_maximum { 100 };
    std::int64_t m_value { 0 };
    std::int64_t m_lineStep { 1 };
    std::int64_t m_pageStep { 20 };
    bool m_liveScroll { true };

    struct Drag {
        double origin { 0 };
        std::int64_t startValue { 0 };
        std::int64_t shownValue { 0 };
    };
    std::optional<Drag> m_drag;
};

} // namespace rendo
