#pragma once

// VqAnimator: one animation of one value of a VqAnimatableObject, held weakly. One shared framework
// Timer drives every animation at one rate (24 frames a second at start-up) and exists only while an
// animation runs or waits out its delay. Each tick reads the clock (System.Microseconds) once, starts
// the delayed animations that are due, and hands every running animation its eased progress; a run
// that reaches 1 completes, then ends, repeats (`repeat`: N more runs, negative endless) or, with
// `repeatBounce`, goes back the other way.
//
// Make one with `VqAnimator::animate(...)`, which constructs the animator and runs `constructor`;
// the shared lists then keep it alive until it ends or is removed, so callers may drop it at once.
// Settings made right after (repeat, timing, repeatBounce, tag) hold from the first tick on.
//
// Only the user default "rendoAnimator.disableAnimations" switches animation off: the constructor
// then shows the end state and completes at once.
//
// Inside a tick:
// | what happens                                   | what the tick does                                 |
// |------------------------------------------------|----------------------------------------------------|
// | the target is gone                             | drops the animation, calls nothing                 |
// | the target goes during a run's last update     | drops the animation without animationCompleted     |
// | a handler removes animations (or its own)      | they are skipped at once and taken out after the   |
// |                                                | pass                                               |
// | a handler makes new animators                  | they take their first step at the next tick        |
// | a handler raises                               | its animation leaves the lists with those already  |
// |                                                | done; the exception goes on to the error report;   |
// |                                                | the others are served at the next tick             |
// | duration 0 or less                             | completes at its first tick with progress 1        |
//
// Main thread only.

#include "kit/animation/VqAnimatableObject.h"
#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/String.h"
#include "platform/rendo/core/Variant.h"
#include "platform/rendo/system/Timer.h"

#include <cstdint>
#include <memory>

class VqAnimator : public rendo::Object {
public:
    // Easing of the progress p; any other value behaves as linear.
    enum timingOptions : std::int64_t { linear = 0, easeIn = 1 /* p × p */, easeOut = 2 /* p × (2 − p) */ };

    // A new animator, run through `constructor`. Durations and the delay are in seconds.
    static rendo::Ref<VqAnimator> animate(const rendo::Ref<VqAnimatableObject>& target,
                                          const rendo::String& identifier, double duration,
                                          const rendo::Variant& startValue, const rendo::Variant& endValue,
                                          double delay = 0);

    // Stores the animation and starts it, queues it behind its delay, or (animations disabled) shows
    // its end at once. A nil target does nothing.
    virtual void constructor(const rendo::Ref<VqAnimatableObject>& target, const rendo::String& identifier,
                             double duration, const rendo::Variant& startValue,
                             const rendo::Variant& endValue, double delay);

    // Nil once the target has gone.
    rendo::Ref<VqAnimatableObject> target() const { return m_target.lock(); }
    void setTarget(const rendo::Ref<VqAnimatableObject>& target) { m_target = target; }
    const rendo::String& identifier() const { return m_identifier; }
    const rendo::Variant& startValue() const { return m_startValue; }
    const rendo::Variant& endValue() const { return m_endValue; }
    // Microseconds on System.Microseconds.
    double startTime() const { return m_startTime; }
    double duration() const { return m_duration; }
    std::int64_t repeat() const { return m_repeat; }
    void setRepeat(std::int64_t repeat) { m_repeat = repeat; }
    std::int64_t timing() const { return m_timing; }
    void setTiming(std::int64_t timing) { m_timing = timing; }
    bool repeatBounce() const { return m_repeatBounce; }
    void setRepeatBounce(bool bounce) { m_repeatBounce = bounce; }
    const rendo::Variant& tag() const { return m_tag; }
    void setTag(rendo::Variant tag) { m_tag = std::move(tag); }

    static double globalFramesPerSecond();
    // Changes the shared rate and the running timer's period at once. Refused, with a log line, while
    // lockFPS is set, and for a rate of 0 or less or not finite; the current rate again does nothing.
    static void setGlobalFramesPerSecond(double framesPerSecond);
    static bool lockFPS();
    static void setLockFPS(bool locked);
    // The user default "rendoAnimator.disableAnimations", read afresh at every construction.
    static bool disableAnimations();
    static void setDisableAnimations(bool disabled);

    // Creates the shared timer; nothing while one runs.
    static void startAllAnimations();
    // Stops and releases the shared timer; the animations stay registered and their time runs on.
    static void pauseAllAnimations();
    // Unregister without completion calls. The identifier compares as the framework's strings do.
    static void removeAnimation(const rendo::Ref<VqAnimatableObject>& target,
                                const rendo::String& identifier);
    static void removeAllAnimations(const rendo::Ref<VqAnimatableObject>& target);

    // The shared timer; nil while no animation runs or waits.
    static rendo::Ref<rendo::Timer> sharedTimer();

private:
    static void timerAction();
    static void startDueAnimations(double now);
    // Takes out every finished animation; releases the timer when none runs or waits.
    static void endTick();
    static void removeMatching(const rendo::Ref<VqAnimatableObject>& target, const rendo::String* identifier);
    void updateAnimation(double progress);
    // One animation's step of a tick; marks it finished when it leaves the lists.
    void advance(double now);
    rendo::Ref<VqAnimator> self() { return std::static_pointer_cast<VqAnimator>(shared_from_this()); }

    std::weak_ptr<VqAnimatableObject> m_target;
    rendo::Variant m_startValue;
    double m_startTime { 0 };
    double m_duration { 0 };
    rendo::Variant m_endValue;
    rendo::String m_identifier;
    std::int64_t m_repeat { 0 };
    std::int64_t m_timing { linear };
    bool m_repeatBounce { false };
    rendo::Variant m_tag;
    // Out of the lists at the end of the current tick (or at once outside one).
    bool m_finished { false };
};
