#pragma once

// What the animator proxies need of NSAnimationContext: the settings of the innermost open group and
// the group's count of running animations. A group's completion handler runs, on a later turn of the
// event loop, once the group has ended and every animation started in it has ended (an animation
// that a newer one of the same property took over, or that a direct setter stopped, has ended).

#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/Types.h"

#include <memory>

namespace cocoa::appkit {

class AnimationGroupProgress {
public:
    void animationStarted() { ++m_running; }
    void animationEnded();
    // endGrouping: the group takes no further animations.
    void close(cocoa::Retained completionHandler);

private:
    void completeWhenDone();

    int m_running { 0 };
    bool m_closed { false };
    cocoa::Retained m_completionHandler;
};

struct CurrentAnimationSettings {
    double duration;
    // Nil paces linearly.
    id timingFunction;
    // Null outside any group: nobody waits for such animations.
    std::shared_ptr<AnimationGroupProgress> group;
};

// The current context's settings, on this thread.
CurrentAnimationSettings currentAnimationSettings();

} // namespace cocoa::appkit
