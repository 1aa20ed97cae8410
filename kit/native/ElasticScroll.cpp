#include "kit/native/ElasticScroll.h"

#include "kit/animation/VqControlAnimator.h"
#include "kit/util/ScrollEvents.h"
#include "kit/util/ViewHelpers.h"
#include "platform/cocoa/appkit/AppKitConstants.h"

#include <algorithm>
#include <cmath>

namespace KIVO {

double ElasticScroll::stretched(double delta, double overshoot) {
    return std::max(1.0 - std::trunc(std::abs(overshoot)) / kReach, 0.0) * delta;
}

rendo::Ref<rendo::Canvas> ElasticScroll::makeScrollThief(int left, int top) {
    auto thief = makeNamedChild<rendo::Canvas>("scrollThief", left, top, 100, 100);
    setLocks(*thief, true, true, false, false);
    thief->setTransparent(true);
    thief->setVisible(false);
    thief->Paint = [](rendo::Ref<rendo::Graphics>, std::vector<rendo::Ref<rendo::Rect>>) {};
    return thief;
}

bool ElasticScroll::followGesture(NSUInteger phase, NSUInteger momentumPhase, bool open,
                                  ScrollDeltas deltas) {
    if (phase == NSEventPhaseBegan) {
        gestureBegan();
    } else if (phase == NSEventPhaseChanged) {
        gestureMoved(deltas);
    } else if (momentumPhase == NSEventPhaseChanged && open) {
        momentumMoved(deltas);
    } else if (phase == NSEventPhaseCancelled || phase == NSEventPhaseEnded) {
        if (scrollEventFollows(kEndLookAhead))
            return false;
        endGesture();
    } else if (momentumPhase == NSEventPhaseBegan) {
        if (contentDisplaced())
            endGesture();
    } else if (momentumPhase == NSEventPhaseEnded) {
        momentumEnded();
    }
    return true;
}

void ElasticScroll::endGesture() {
    if (contentDisplaced()) {
        const rendo::Ref<VqControlAnimator> scope = bounceScope();
        scope->setDuration(kBounceSeconds);
        restContent();
    }
    closeGesture();
}

} // namespace KIVO
