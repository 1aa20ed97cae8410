#pragma once

// VqSwitch: an on/off switch. Where the system has AppKit's NSSwitch (macOS 10.15 on), the first
// switch that opens decides native mode for every switch of the process: each then hosts a native
// switch of the run-time class "VqSwitchv2", its own target, and reports its clicks as Action
// (value reads the native state, so Action's handler sees the new one). Otherwise the switch draws
// itself: a 38 x 22 track with a 20-point knob at offset 1 (off) to 17 (on), centred in the canvas.
// In both modes Space toggles the switch and raises Action, as a click does.
//
// Drawn mode, pointer (offsets count from the track's left edge):
// | event                         | state     | what happens                                          |
// |-------------------------------|-----------|-------------------------------------------------------|
// | MouseDown(x)                  | any       | pressed; grab offset = x − knob x; the value noted    |
// | MouseDrag(x), |Δx| <= 5       | pressed   | nothing                                               |
// | MouseDrag(x), |Δx| > 5        | pressed   | dragging; the knob does not move on this event        |
// | MouseDrag(x)                  | dragging  | knob = x − grab − track left, kept within 1..17;      |
// |                               |           | value = knob > 8 (no Action yet)                      |
// | MouseUp                       | pressed   | value toggled: Action, the knob animates              |
// | MouseUp                       | dragging  | Action when the value differs from the noted one; the |
// |                               |           | knob stays where it was let go                        |
// A change of value in drawn mode moves the knob to its end, raises Action and animates the knob
// ("knob", 0.2 s, at 60 frames a second); setting the current value does nothing. In native mode
// setting value only sets the native state.
//
// Events: Action, Open (after its own opening), Close (after it has left the canvas hooks). The class
// keeps Paint, MouseDown, MouseDrag, MouseUp and KeyDown.

#include "bridge/hooks/RendoCanvasDelegate.h"
#include "bridge/registry/NSObjectToRendoMap.h"
#include "kit/animation/VqAnimatableObject.h"
#include "platform/rendo/core/Color.h"
#include "platform/rendo/ui/Canvas.h"

class VqSwitch : public rendo::Canvas, public virtual VqAnimatableObject, public bridge::RendoCanvasDelegate {
public:
    rendo::Event<void(), VqSwitch> Action { this, "Action" };

    VqSwitch();

    bool value() const;
    void setValue(bool value);
    bool enabled() const { return Enabled(); }
    // The hosted native switch; nil in drawn mode and before Open.
    id NSSwitchHandle() const { return m_NSSwitchHandle; }

    // The on-colour of drawn switches: the accent colour a little darker (macOS 10.14 on), else the
    // alternate selected-control colour.
    static void updateSelectionColor();
    static rendo::Color selectionColor();
    // Whether switches host native ones (decided by the first switch that opens).
    static bool usesNative();
    // The knob's offset inside the track, 1 (off) to 17 (on).
    double knobPosition() const { return m_knobPosition; }

    void animationUpdate(const rendo::String& identifier, double progress, const rendo::Variant& startValue,
                         const rendo::Variant& endValue, const rendo::Ref<VqAnimator>& animator) override;
    void animationCompleted(const rendo::String& identifier, const rendo::Ref<VqAnimator>& animator) override;

    void gesture_rotate(std::int64_t, std::int64_t) override {}
    void gesture_magnify(std::int64_t, std::int64_t) override {}
    void gesture_smartMagnify(std::int64_t, std::int64_t) override {}
    bool drawFocusRingMask(std::int64_t view) override;
    bool disableBoundsClipping(std::int64_t) override { return false; }
    void viewDidChangeEffectiveAppearance(std::int64_t) override { updateSelectionColor(); }
    void viewDidChangeBackingProperties(std::int64_t) override {}

protected:
    virtual void onAction() { Action.raise(); }
    void onOpen() override;
    // The native switch follows the canvas, once it exists.
    void enabledChanged(bool enabled) override;
    void onClose() override;
    void onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>> areas) override;
    bool onMouseDown(int x, int y) override;
    void onMouseDrag(int x, int y) override;
    void onMouseUp(int x, int y) override;
    bool onKeyDown(rendo::String key) override;

private:
    static void handleAction(id receiver, SEL, id sender);
    static void makeRuntimeClass();
    void openNative();
    // The track's top left, rounded to whole points.
    int trackLeft() const;
    int trackTop() const;

    bool m_value { false };
    double m_knobPosition { 1.0 };
    double m_knobActualX { 0 };
    int m_dragOffset { 0 };
    int m_pressX { 0 };
    bool m_dragging { false };
    bool m_lastValue { false };
    id m_NSSwitchHandle { nil };
};
