#pragma once

// eyesDemoClass: a pair of eyes drawn with Core Animation layers whose pupils turn to the pointer
// wherever it is on the screen and which close while the left button is held, in any application. It
// watches through a local and a global event monitor (left button down and up, mouse moved) from its
// creation until it closes or is paused. Each pupil is aimed from its own eyeball's centre, as far as
// the pointer is but never more than 50 points off; moves take effect at once, closing and opening
// animate. Only mouse moves, left presses and left releases act. Main thread only.

#include "kit/controls/VqEventMonitor.h"
#include "platform/rendo/ui/Canvas.h"

#include <cstdint>

class eyesDemoClass : public rendo::Canvas {
public:
    eyesDemoClass();
    ~eyesDemoClass() override;
    eyesDemoClass(const eyesDemoClass&) = delete;
    eyesDemoClass& operator=(const eyesDemoClass&) = delete;

    // True removes both monitors; False installs them unless they are installed (the page's layout
    // writes False once the canvas is made, which starts the watching).
    bool pause() const { return mpause; }
    void setPause(bool value);

    void trackingStart();
    void trackingStop();
    // The monitors' action: aims the pupils, closes or opens the eyes; answers the event unchanged.
    std::int64_t VqEventMonitorAction(std::int64_t event);

    virtual void updateLayout();
    virtual void eyesClose();
    virtual void eyesOpen();

    // The direction (degrees) and distance from the right eyeball's centre to the pointer at the last
    // move.
    double angle { 0 };
    double distance { 0 };
    // The layers (CALayer ids, 0 when none), each holding one retain of this object's.
    std::int64_t leftEyeBallLayer { 0 };
    std::int64_t rightEyeBallLayer { 0 };
    std::int64_t leftEyePupilLayer { 0 };
    std::int64_t rightEyePupilLayer { 0 };
    const rendo::Ref<VqEventMonitor>& localMonitor() const { return myLocalMonitor; }
    const rendo::Ref<VqEventMonitor>& globalMonitor() const { return myGlobalMonitor; }

protected:
    void onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>> areas) override;
    void onOpen() override;
    void onClose() override;

private:
    void aimPupil(std::int64_t eyeBall, std::int64_t pupil, double pointerX, double pointerY);
    void releaseLayers();

    rendo::Ref<VqEventMonitor> myLocalMonitor;
    rendo::Ref<VqEventMonitor> myGlobalMonitor;
    bool mpause { false };
};
