#include "kit/animation/VqAnimator.h"
#include "platform/rendo/core/NumberText.h"
#include "platform/rendo/core/WeakRef.h"
#include "tests/kit/KitTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// Records every call as text: "update <id> <progress> <start> <end>" and "completed <id> <end>".
class RecordingTarget : public rendo::Object, public virtual VqAnimatableObject {
public:
    void animationUpdate(const rendo::String& identifier, double progress, const rendo::Variant& startValue,
                         const rendo::Variant& endValue, const rendo::Ref<VqAnimator>&) override {
        calls.push_back("update " + identifier.str() + " " + rendo::Str(progress).str() + " " +
                        startValue.StringValue().str() + " " + endValue.StringValue().str());
        if (onUpdate)
            onUpdate();
    }
    void animationCompleted(const rendo::String& identifier,
                            const rendo::Ref<VqAnimator>& animator) override {
        calls.push_back("completed " + identifier.str() + " " + animator->endValue().StringValue().str());
    }

    Calls calls;
    std::function<void()> onUpdate;
};

class VqAnimatorTest : public kivo::test::KitTest {
protected:
    VqAnimatorTest() {
        rendo::System::setClockForTesting(1'000'000);
        VqAnimator::setDisableAnimations(false);
    }
    ~VqAnimatorTest() override {
        for (const auto& target : { first, second })
            VqAnimator::removeAllAnimations(target);
        VqAnimator::pauseAllAnimations();
        VqAnimator::setLockFPS(false);
        VqAnimator::setGlobalFramesPerSecond(24);
        VqAnimator::setDisableAnimations(false);
        rendo::System::setClockForTesting(std::nullopt);
    }

    // One tick of the shared timer after `milliseconds` of the test clock. The timer itself is paused,
    // so only these ticks happen.
    static void tick(double milliseconds) {
        rendo::System::advanceClockForTesting(milliseconds * 1000);
        rendo::Ref<rendo::Timer> timer = VqAnimator::sharedTimer();
        ASSERT_TRUE(timer);
        timer->setEnabled(false);
        timer->elapseForTesting();
    }

    rendo::Ref<RecordingTarget> first = rendo::New<RecordingTarget>();
    rendo::Ref<RecordingTarget> second = rendo::New<RecordingTarget>();
};

TEST_F(VqAnimatorTest, DelayShowsTheStartThenRunsFromTheTickThatStartsIt) {
    VqAnimator::animate(first, "knob", 0.2, 1, 17, 0.5);
    EXPECT_EQ(first->calls, Calls { "update knob 0 1 17" });
    ASSERT_TRUE(VqAnimator::sharedTimer());
    EXPECT_EQ(VqAnimator::sharedTimer()->Period(), 41);
    tick(300); // not due: the timer keeps ticking for it
    tick(210); // due 10 ms ago; the run counts from now
    tick(100);
    tick(100);
    EXPECT_EQ(first->calls, (Calls { "update knob 0 1 17", "update knob 0 1 17", "update knob 0.5 1 17",
                                     "update knob 1 1 17", "completed knob 17" }));
    EXPECT_FALSE(VqAnimator::sharedTimer()); // released at the end of the last tick
}

TEST_F(VqAnimatorTest, RepeatTwoGivesThreeRuns) {
    VqAnimator::animate(first, "fade", 0.1, 0.0, 1.0)->setRepeat(2);
    for (double step : { 100, 50, 50, 100 })
        tick(step);
    EXPECT_EQ(first->calls,
              (Calls { "update fade 1 0 1", "completed fade 1", "update fade 0.5 0 1", "update fade 1 0 1",
                       "completed fade 1", "update fade 1 0 1", "completed fade 1" }));
    EXPECT_FALSE(VqAnimator::sharedTimer());
}

TEST_F(VqAnimatorTest, BounceSwapsTheValuesAndTheEasing) {
    auto animator = VqAnimator::animate(first, "knob", 0.1, 1, 17);
    animator->setRepeat(2);
    animator->setRepeatBounce(true);
    animator->setTiming(VqAnimator::easeIn);
    animator.reset(); // the lists keep it
    for (int run = 0; run < 3; ++run) {
        tick(50);
        tick(50);
    }
    EXPECT_EQ(first->calls, (Calls { "update knob 0.25 1 17", "update knob 1 1 17", "completed knob 17",
                                     "update knob 0.75 17 1", "update knob 1 17 1", "completed knob 1",
                                     "update knob 0.25 1 17", "update knob 1 1 17", "completed knob 17" }));
    EXPECT_FALSE(VqAnimator::sharedTimer());
}

TEST_F(VqAnimatorTest, EndlessRepeatRunsUntilRemovedByIdentifier) {
    VqAnimator::animate(first, "knobAlpha", 0.1, 0.0, 1.0)->setRepeat(-1);
    for (int run = 0; run < 5; ++run)
        tick(100);
    EXPECT_EQ(std::count(first->calls.begin(), first->calls.end(), "completed knobAlpha 1"), 5);
    VqAnimator::removeAnimation(first, "knob");       // another identifier: nothing
    VqAnimator::removeAnimation(second, "knobAlpha"); // another target: nothing
    tick(50);
    EXPECT_EQ(first->calls.back(), "update knobAlpha 0.5 0 1");
    VqAnimator::removeAnimation(first, "KNOBALPHA"); // the framework's strings ignore case
    const std::size_t calls = first->calls.size();
    tick(50);
    EXPECT_EQ(first->calls.size(), calls);
    EXPECT_FALSE(VqAnimator::sharedTimer());
}

TEST_F(VqAnimatorTest, RateChangesThePeriodAtOnceAndLockRefusesWithOneLine) {
    VqAnimator::animate(first, "knob", 1.0, 1, 17);
    EXPECT_EQ(VqAnimator::sharedTimer()->Period(), 41);
    VqAnimator::setGlobalFramesPerSecond(60);
    EXPECT_EQ(VqAnimator::sharedTimer()->Period(), 16);
    VqAnimator::setLockFPS(true);
    VqAnimator::setGlobalFramesPerSecond(60); // the current rate: nothing, not even a line
    EXPECT_TRUE(logLines().empty());
    VqAnimator::setGlobalFramesPerSecond(30);
    EXPECT_EQ(logLines(),
              std::vector<std::string> { "VqAnimator.globalFramesPerSecond changing of FPS denied:30 "
                                         "keptAt:60" });
    EXPECT_EQ(VqAnimator::globalFramesPerSecond(), 60);
    VqAnimator::setLockFPS(false);
    rendo::System::clearDebugLog();
    for (double unusable : { 0.0, -5.0, std::numeric_limits<double>::infinity() })
        VqAnimator::setGlobalFramesPerSecond(unusable);
    EXPECT_EQ(logLines().size(), 3u);
    EXPECT_EQ(VqAnimator::sharedTimer()->Period(), 16);
}

TEST_F(VqAnimatorTest, TargetsThatGoAreDroppedWithoutCalls) {
    VqAnimator::animate(first, "knob", 0.1, 1, 17);
    VqAnimator::animate(second, "knob", 0.1, 1, 17, 0.05);
    first.reset();
    second->onUpdate = [this] {
        if (second->calls.size() == 3) // the last update of the run: the target goes inside it
            second.reset();
    };
    rendo::WeakRef watch(second);
    tick(50); // the first target is dropped; the second starts
    EXPECT_TRUE(VqAnimator::sharedTimer());
    tick(100);
    EXPECT_FALSE(watch.Value());
    EXPECT_FALSE(VqAnimator::sharedTimer()); // dropped, without animationCompleted
}

TEST_F(VqAnimatorTest, DisabledShowsTheEndAtOnceAndNilTargetDoesNothing) {
    VqAnimator::setDisableAnimations(true);
    EXPECT_TRUE(VqAnimator::disableAnimations());
    VqAnimator::animate(first, "knob", 0.2, 1, 17, 0.5);
    EXPECT_EQ(first->calls, (Calls { "update knob 1 1 17", "completed knob 17" }));
    EXPECT_FALSE(VqAnimator::sharedTimer());
    VqAnimator::setDisableAnimations(false);
    VqAnimator::animate(nullptr, "knob", 0.2, 1, 17);
    EXPECT_FALSE(VqAnimator::sharedTimer());
}

TEST_F(VqAnimatorTest, RaisingHandlerLeavesTheListsAndTheOthersGoOn) {
    VqAnimator::animate(second, "done", 0.0, 0, 1); // completes in the same tick, before the raise
    VqAnimator::animate(first, "bad", 0.1, 0, 1);
    auto survivor = rendo::New<RecordingTarget>();
    VqAnimator::animate(survivor, "good", 0.1, 0, 1);
    first->onUpdate = [] { throw std::runtime_error("target failed"); };
    EXPECT_THROW(tick(50), std::runtime_error);
    EXPECT_EQ(second->calls, (Calls { "update done 1 0 1", "completed done 1" }));
    EXPECT_TRUE(survivor->calls.empty()); // behind the raise: served at the next tick
    tick(50);
    EXPECT_EQ(first->calls.size(), 1u);
    EXPECT_EQ(second->calls.size(), 2u);
    EXPECT_EQ(survivor->calls, (Calls { "update good 1 0 1", "completed good 1" }));
    EXPECT_FALSE(VqAnimator::sharedTimer());
}

TEST_F(VqAnimatorTest, RemovalInsideAHandlerSkipsTheAnimatorAtOnce) {
    VqAnimator::animate(first, "a", 0.1, 0, 1);
    VqAnimator::animate(second, "b", 0.1, 0, 1);
    first->onUpdate = [this] {
        VqAnimator::removeAllAnimations(second);
        VqAnimator::animate(second, "late", 0.1, 0, 1); // first step at the next tick
    };
    tick(50);
    EXPECT_TRUE(second->calls.empty());
    first->onUpdate = nullptr;
    tick(50);
    EXPECT_EQ(second->calls, Calls { "update late 0.5 0 1" });
}

TEST_F(VqAnimatorTest, StartingAgainKeepsTheOneTimerAndItFiresOnItsOwn) {
    VqAnimator::animate(first, "knob", 0.0, 1, 17);
    rendo::Ref<rendo::Timer> timer = VqAnimator::sharedTimer();
    VqAnimator::startAllAnimations();
    EXPECT_EQ(VqAnimator::sharedTimer(), timer);
    EXPECT_TRUE(kivo::test::runUntil([&] { return first->calls.size() == 2; }));
    EXPECT_EQ(first->calls, (Calls { "update knob 1 1 17", "completed knob 17" }));
    EXPECT_TRUE(kivo::test::runUntil([] { return !VqAnimator::sharedTimer(); }));
}

} // namespace
