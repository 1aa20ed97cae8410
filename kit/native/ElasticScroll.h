#pragma once

// ElasticScroll: the touchpad rubber band of the kit's views that scroll themselves (VqScrollView,
// VqStackView, VqFlexView). A view inherits it privately, reads the current scroll event itself and
// hands each phased event to followGesture, which runs the view's own step for it:
// | event (phase / momentum phase)     | step                                                     |
// |------------------------------------|----------------------------------------------------------|
// | began 1/0                          | gestureBegan: the view opens the gesture                 |
// | changed 4/0                        | gestureMoved: the content follows, stretched past an end |
// | 0/changed 4, gesture open          | momentumMoved                                            |
// | ended 8/0 or cancelled 16/0        | a scroll event within 1/60 s (the momentum, or a new     |
// |                                    | touch) stays queued and decides; else endGesture         |
// | 0/began 1                          | endGesture when displaced: the rest of the fling is lost |
// | 0/ended 8                          | momentumEnded (endGesture unless the view says)          |
// endGesture springs content left off its rest back in one 0.5 s animation, then closes the gesture.
// Main thread.

#include "platform/objc/Types.h"
#include "platform/rendo/ui/Canvas.h"

class VqControlAnimator;

namespace KIVO {

// A scroll event's deltas in points, positive towards the top left.
struct ScrollDeltas {
    double x { 0 };
    double y { 0 };
};

class ElasticScroll {
public:
    static constexpr double kReach = 150;
    static constexpr double kEndLookAhead = 1.0 / 60.0;
    static constexpr double kBounceSeconds = 0.5;

    // The part of `delta` that moves content `overshoot` points past an end (whole points count):
    // all of it at the end, less and less further out, nothing from kReach points on.
    static double stretched(double delta, double overshoot);

    // The hidden transparent canvas, named "scrollThief", locked left and top, that draws nothing; a
    // view shows it over itself while a gesture runs so that the gesture's events all reach it.
    static rendo::Ref<rendo::Canvas> makeScrollThief(int left, int top);

protected:
    ElasticScroll() = default;
    ~ElasticScroll() = default;
    ElasticScroll(const ElasticScroll&) = delete;
    ElasticScroll& operator=(const ElasticScroll&) = delete;

    // Runs the view's step for one phased event; `open` tells whether the view's gesture is open.
    // False when the fingers lifted with a scroll event queued behind, which then decides.
    bool followGesture(NSUInteger phase, NSUInteger momentumPhase, bool open, ScrollDeltas deltas);
    void endGesture();

    virtual void gestureBegan() {}
    virtual void gestureMoved(ScrollDeltas deltas) = 0;
    virtual void momentumMoved(ScrollDeltas deltas) = 0;
    virtual void momentumEnded() { endGesture(); }
    // The content stands off where the scroller's value rests it.
    virtual bool contentDisplaced() const = 0;
    // The view's named animation scope, with the views that bounce registered.
    virtual rendo::Ref<VqControlAnimator> bounceScope() = 0;
    // Puts the content where the scroller's value rests it.
    virtual void restContent() = 0;
    virtual void closeGesture() = 0;
};

} // namespace KIVO
