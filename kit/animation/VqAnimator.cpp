#include "kit/animation/VqAnimator.h"

#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "platform/rendo/core/NumberText.h"
#include "platform/rendo/system/System.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

constexpr const char* kDisableAnimationsKey = "rendoAnimator.disableAnimations";

struct DelayedAnimation {
    double due;
    rendo::Ref<VqAnimator> animator;
};

// The state every animator shares. Main thread only.
struct AnimatorLists {
    double framesPerSecond { 24 };
    bool lockFPS { false };
    rendo::Ref<rendo::Timer> timer;
    std::vector<DelayedAnimation> delayed;
    std::vector<rendo::Ref<VqAnimator>> current;
    bool ticking { false };
};

AnimatorLists& animatorLists() {
    static AnimatorLists lists;
    return lists;
}

std::int64_t framePeriod(double framesPerSecond) {
    return static_cast<std::int64_t>(std::floor(1000 / framesPerSecond));
}

double easedProgress(std::int64_t timing, double progress) {
    switch (timing) {
    case VqAnimator::easeIn:
        return progress * progress;
    case VqAnimator::easeOut:
        return progress * (2 - progress);
    default:
        return progress;
    }
}

} // namespace

rendo::Ref<VqAnimator> VqAnimator::animate(const rendo::Ref<VqAnimatableObject>& target,
                                           const rendo::String& identifier, double duration,
                                           const rendo::Variant& startValue, const rendo::Variant& endValue,
                                           double delay) {
    auto animator = rendo::New<VqAnimator>();
    animator->constructor(target, identifier, duration, startValue, endValue, delay);
    return animator;
}

void VqAnimator::constructor(const rendo::Ref<VqAnimatableObject>& target, const rendo::String& identifier,
                             double duration, const rendo::Variant& startValue,
                             const rendo::Variant& endValue, double delay) {
    if (!target)
        return;
    m_target = target;
    m_identifier = identifier;
    m_startTime = rendo::Microseconds();
    m_startValue = startValue;
    m_duration = duration * 1'000'000;
    m_endValue = endValue;
    if (disableAnimations()) {
        target->animationUpdate(m_identifier, 1.0, m_startValue, m_endValue, self());
        target->animationCompleted(m_identifier, self());
        return;
    }
    AnimatorLists& lists = animatorLists();
    if (delay > 0) {
        // The target shows the start state while the animation waits.
        target->animationUpdate(m_identifier, 0.0, m_startValue, m_endValue, self());
        lists.delayed.push_back({ m_startTime + delay * 1'000'000, self() });
    } else {
        lists.current.push_back(self());
    }
    if (!lists.timer)
        startAllAnimations();
}

double VqAnimator::globalFramesPerSecond() {
    return animatorLists().framesPerSecond;
}

void VqAnimator::setGlobalFramesPerSecond(double framesPerSecond) {
    AnimatorLists& lists = animatorLists();
    if (framesPerSecond == lists.framesPerSecond)
        return;
    // A rate of 0 or less, or not finite, gives no timer period: refused like a locked change.
    if (lists.lockFPS || !(std::isfinite(framesPerSecond) && framesPerSecond > 0)) {
        rendo::System::DebugLog("VqAnimator.globalFramesPerSecond changing of FPS denied:" +
                                rendo::Str(framesPerSecond) + " keptAt:" + rendo::Str(lists.framesPerSecond));
        return;
    }
    lists.framesPerSecond = framesPerSecond;
    if (lists.timer)
        lists.timer->setPeriod(framePeriod(framesPerSecond));
}

bool VqAnimator::lockFPS() {
    return animatorLists().lockFPS;
}

void VqAnimator::setLockFPS(bool locked) {
    animatorLists().lockFPS = locked;
}

bool VqAnimator::disableAnimations() {
    return objc::send<BOOL>(Foundation::NSUserDefaultsStandard(), "boolForKey:"_sel,
                            Foundation::NSString(kDisableAnimationsKey));
}

void VqAnimator::setDisableAnimations(bool disabled) {
    objc::send<void>(Foundation::NSUserDefaultsStandard(), "setBool:forKey:"_sel, BOOL(disabled),
                     Foundation::NSString(kDisableAnimationsKey));
}

void VqAnimator::startAllAnimations() {
    AnimatorLists& lists = animatorLists();
    if (lists.timer)
        return;
    lists.timer = rendo::New<rendo::Timer>();
    lists.timer->setPeriod(framePeriod(lists.framesPerSecond));
    lists.timer->setRunMode(rendo::Timer::RunModes::Multiple);
    rendo::AddHandler(lists.timer->Action, [] { timerAction(); });
}

void VqAnimator::pauseAllAnimations() {
    AnimatorLists& lists = animatorLists();
    if (!lists.timer)
        return;
    rendo::Ref<rendo::Timer> timer = std::move(lists.timer);
    rendo::RemoveHandler(timer->Action);
    timer->setRunMode(rendo::Timer::RunModes::Off);
}

rendo::Ref<rendo::Timer> VqAnimator::sharedTimer() {
    return animatorLists().timer;
}

void VqAnimator::removeAnimation(const rendo::Ref<VqAnimatableObject>& target,
                                 const rendo::String& identifier) {
    removeMatching(target, &identifier);
}

void VqAnimator::removeAllAnimations(const rendo::Ref<VqAnimatableObject>& target) {
    removeMatching(target, nullptr);
}

// Inside a tick the lists are being walked by position: a removal marks the animators, which the
// tick skips and takes out after its pass.
void VqAnimator::removeMatching(const rendo::Ref<VqAnimatableObject>& target,
                                const rendo::String* identifier) {
    AnimatorLists& lists = animatorLists();
    auto matches = [&](const rendo::Ref<VqAnimator>& animator) {
        return animator->target() == target && (!identifier || animator->m_identifier == *identifier);
    };
    for (const DelayedAnimation& waiting : lists.delayed)
        waiting.animator->m_finished |= matches(waiting.animator);
    for (const rendo::Ref<VqAnimator>& running : lists.current)
        running->m_finished |= matches(running);
    if (!lists.ticking)
        std::erase_if(lists.delayed,
                      [](const DelayedAnimation& waiting) { return waiting.animator->m_finished; });
    if (!lists.ticking)
        std::erase_if(lists.current,
                      [](const rendo::Ref<VqAnimator>& running) { return running->m_finished; });
}

void VqAnimator::startDueAnimations(double now) {
    AnimatorLists& lists = animatorLists();
    std::vector<DelayedAnimation> waiting;
    for (DelayedAnimation& entry : lists.delayed) {
        if (now < entry.due) {
            waiting.push_back(std::move(entry));
            continue;
        }
        // Its run starts at this tick, not at the due time.
        entry.animator->m_startTime = now;
        lists.current.push_back(std::move(entry.animator));
    }
    lists.delayed = std::move(waiting);
}

void VqAnimator::timerAction() {
    AnimatorLists& lists = animatorLists();
    const double now = rendo::Microseconds();
    startDueAnimations(now);
    const std::size_t count = lists.current.size();
    lists.ticking = true;
    try {
        for (std::size_t i = 0; i < count; ++i) {
            rendo::Ref<VqAnimator> animator = lists.current[i];
            if (!animator->m_finished)
                animator->advance(now);
        }
    } catch (...) {
        endTick();
        throw;
    }
    endTick();
}

void VqAnimator::endTick() {
    AnimatorLists& lists = animatorLists();
    lists.ticking = false;
    std::erase_if(lists.delayed,
                  [](const DelayedAnimation& waiting) { return waiting.animator->m_finished; });
    std::erase_if(lists.current, [](const rendo::Ref<VqAnimator>& running) { return running->m_finished; });
    if (lists.current.empty() && lists.delayed.empty())
        pauseAllAnimations();
}

// A handler that raises takes its animation out of the lists, so it does not fail again at every tick.
void VqAnimator::advance(double now) {
    try {
        if (!target()) {
            m_finished = true;
            return;
        }
        const double progress = m_duration > 0 ? std::min((now - m_startTime) / m_duration, 1.0) : 1.0;
        updateAnimation(progress);
        if (progress < 1 || m_finished)
            return;
        rendo::Ref<VqAnimatableObject> target = this->target();
        if (!target) {
            m_finished = true;
            return;
        }
        target->animationCompleted(m_identifier, self());
        if (m_finished || m_repeat == 0) {
            m_finished = true;
            return;
        }
        m_startTime = now;
        if (m_repeat > 0)
            --m_repeat;
        if (m_repeatBounce) {
            std::swap(m_startValue, m_endValue);
            m_timing = m_timing == easeIn ? easeOut : m_timing == easeOut ? easeIn : m_timing;
        }
    } catch (...) {
        m_finished = true;
        throw;
    }
}

void VqAnimator::updateAnimation(double progress) {
    if (rendo::Ref<VqAnimatableObject> target = this->target())
        target->animationUpdate(m_identifier, easedProgress(m_timing, progress), m_startValue, m_endValue,
                                self());
}
