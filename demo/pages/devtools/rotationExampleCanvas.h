#pragma once

// rotationExampleCanvas: a white card reading "↑↑ This Way Up" and its angle, turned about the
// canvas's centre counter-clockwise by `rotationAngle` degrees, a ring track around it with a knob
// that the user drags to set the angle (in 15-degree steps while Shift is held), and a hint line at
// the bottom. The rotate gesture (through the canvas hooks) adds its twist to the angle. Track and
// knob are always shown, or only while the pointer is over the canvas, fading in and out on the
// animation engine (0.3 s, 3 s with Option held, at once when the application does not animate);
// only the newest fade acts, so an older, longer one ending last cannot undo it. The angle is never
// brought back into 0 to 360. Main thread only.

#include "bridge/core/Geometry.h"
#include "bridge/hooks/RendoCanvasDelegate.h"
#include "kit/animation/VqAnimatableObject.h"
#include "kit/notifications/vqNotificationCenter.h"
#include "platform/cocoa/CoreGraphics.h"
#include "platform/rendo/ui/Canvas.h"

#include <memory>

class VqAnimator;

class rotationExampleCanvas : public rendo::Canvas,
                              public bridge::RendoCanvasDelegate,
                              public virtual VqAnimatableObject,
                              public vqNotificationListener {
public:
    static constexpr double kTrackRadius = 97.5;
    static constexpr double kKnobReach = 10;

    ~rotationExampleCanvas() override;

    double rotationAngle() const { return mRotationAngle; }
    void setRotationAngle(double angle);
    bool mouseWithin() const { return mmouseWithin; }
    // Fades the knob in or out unless the handles are always shown.
    void setMouseWithin(bool within);
    bool onlyShowHandlesOnMouseOver() const { return !malwaysShowHandles; }
    // Shows (False) or hides (True) track and knob at once.
    void setOnlyShowHandlesOnMouseOver(bool value);

    double knobAlpha() const { return m_knobAlpha; }
    double trackAlpha() const { return m_trackAlpha; }
    Foundation::NSPoint rotationKnob() const { return m_rotationKnob; }

    void notificationReceived(const rendo::String&, const rendo::Variant&, const rendo::Variant&) override {}

    void gesture_rotate(std::int64_t view, std::int64_t event) override;
    void gesture_magnify(std::int64_t, std::int64_t) override {}
    void gesture_smartMagnify(std::int64_t, std::int64_t) override {}
    bool drawFocusRingMask(std::int64_t view) override;
    bool disableBoundsClipping(std::int64_t) override { return false; }
    void viewDidChangeEffectiveAppearance(std::int64_t) override { updatePaths(); }
    void viewDidChangeBackingProperties(std::int64_t) override {}

    void animationUpdate(const rendo::String& identifier, double progress, const rendo::Variant& startValue,
                         const rendo::Variant& endValue, const rendo::Ref<VqAnimator>& animator) override;
    void animationCompleted(const rendo::String& identifier, const rendo::Ref<VqAnimator>& animator) override;

    // The largest multiple of 15 not above the angle.
    static double snappedAngle(double angle);

protected:
    void onOpen() override;
    void onClose() override;
    void onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>> areas) override;
    void onMouseEnter() override;
    void onMouseExit() override;
    bool onMouseDown(int x, int y) override;
    void onMouseDrag(int x, int y) override;
    void onMouseUp(int x, int y) override;
    void onMouseMove(int x, int y) override;

private:
    void updatePaths();
    void releasePaths();
    void updateKnobLocation();
    void updateKnobSizeAndTrackAlpha();
    bool nearKnob(double x, double y) const;
    // The knob's opacity, with the track's and the knob's size following, then a redraw.
    void showKnobAlpha(double alpha);
    void drawCard(rendo::Graphics& g, CGContextRef c, double width, double height);
    void drawTrackAndKnob(rendo::Graphics& g, CGContextRef c);

    double mRotationAngle { 0 };
    bool mmouseWithin { false };
    bool malwaysShowHandles { true };
    double m_knobAlpha { 0 };
    double m_trackAlpha { 0 };
    double m_knobRadius { 0 };
    double m_knobDiameter { 0 };
    double m_knobOffset { 0 };
    Foundation::NSPoint m_rotationKnob {};
    Foundation::NSPoint m_center {};
    Foundation::NSSize m_cachedSize {};
    CGMutablePathRef m_trackPath { nullptr };
    CGMutablePathRef m_trackShadowPath { nullptr };
    CGColorRef m_trackColor { nullptr };
    rendo::Color m_knobColor;
    rendo::Color m_knobRingColor;
    // The newest "knobAlpha" fade; the others' steps are ignored.
    std::weak_ptr<VqAnimator> m_knobFade;
};
