#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/system/Timer.h"
#include "tests/rendo/system/SystemTestSupport.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using kivo::test::runUntil;
using rendo::Timer;

// Runs the loop until a deferred call made now with `milliseconds` has run: everything due before it
// has had its turn.
void letTimePass(std::int64_t milliseconds) {
    bool passed = false;
    Timer::CallLater(milliseconds, [&passed] { passed = true; });
    ASSERT_TRUE(runUntil([&] { return passed; }));
}

TEST(Timer, SingleFiresOnceAndReadsOffInItsAction) {
    auto timer = rendo::New<Timer>();
    std::vector<Timer::RunModes> modesSeen;
    timer->Action = [&] { modesSeen.push_back(timer->RunMode()); };
    timer->setPeriod(1);
    timer->setRunMode(Timer::RunModes::Single);
    ASSERT_TRUE(runUntil([&] { return modesSeen.size() == 1; }));
    letTimePass(20);
    EXPECT_EQ(modesSeen, std::vector { Timer::RunModes::Off });
    EXPECT_EQ(timer->RunMode(), Timer::RunModes::Off);
}

TEST(Timer, SingleActionMayArmItsTimerAgain) {
    auto timer = rendo::New<Timer>();
    int fired = 0;
    timer->Action = [&] {
        if (++fired < 3)
            timer->setRunMode(Timer::RunModes::Single);
    };
    timer->setPeriod(0);
    timer->setRunMode(Timer::RunModes::Single);
    ASSERT_TRUE(runUntil([&] { return fired == 3; }));
    letTimePass(10);
    EXPECT_EQ(fired, 3);
}

TEST(Timer, MultipleRepeatsUntilOffAndANewTimerStaysQuiet) {
    auto repeating = rendo::New<Timer>();
    auto idle = rendo::New<Timer>();
    int fired = 0;
    bool idleFired = false;
    repeating->Action = [&] {
        if (++fired == 3)
            repeating->setRunMode(Timer::RunModes::Off);
    };
    idle->Action = [&] { idleFired = true; };
    idle->setPeriod(1); // a new timer is Off: a period alone starts nothing
    repeating->setPeriod(1);
    repeating->setRunMode(Timer::RunModes::Multiple);
    ASSERT_TRUE(runUntil([&] { return fired == 3; }));
    letTimePass(20);
    EXPECT_EQ(fired, 3);
    EXPECT_FALSE(idleFired);
}

TEST(Timer, DisabledTimerKeepsItsModeAndResumesWhenEnabled) {
    auto timer = rendo::New<Timer>();
    int fired = 0;
    timer->Action = [&] { ++fired; };
    timer->setEnabled(false);
    timer->setPeriod(1);
    timer->setRunMode(Timer::RunModes::Single);
    letTimePass(20);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(timer->RunMode(), Timer::RunModes::Single);
    timer->setEnabled(true);
    EXPECT_TRUE(runUntil([&] { return fired == 1; }));
}

TEST(Timer, ActionMayDropTheLastReferenceToItsTimer) {
    auto timer = rendo::New<Timer>();
    std::weak_ptr<Timer> watch = timer;
    bool fired = false;
    timer->Action = [&] {
        fired = true;
        timer.reset();
    };
    timer->setPeriod(0);
    timer->setRunMode(Timer::RunModes::Multiple);
    ASSERT_TRUE(runUntil([&] { return fired; }));
    EXPECT_TRUE(watch.expired());
    letTimePass(5);
}

TEST(Timer, HandlerAttachedAtRunTimeReceivesTheTimer) {
    auto timer = rendo::New<Timer>();
    rendo::Ref<rendo::Object> sender;
    rendo::AddHandler(timer->Action, [&](rendo::Ref<rendo::Object> from) { sender = from; });
    timer->setPeriod(0);
    timer->setRunMode(Timer::RunModes::Single);
    ASSERT_TRUE(runUntil([&] { return sender != nullptr; }));
    EXPECT_EQ(sender, timer);
}

TEST(Timer, ExceptionEscapingActionReachesTheUnhandledHook) {
    kivo::test::UnhandledExceptionRecorder recorder;
    auto timer = rendo::New<Timer>();
    timer->Action = [] { throw rendo::NilObjectException("from the action"); };
    timer->setPeriod(0);
    timer->setRunMode(Timer::RunModes::Single);
    ASSERT_TRUE(runUntil([&] { return !recorder.reports().empty(); }));
    EXPECT_EQ(recorder.reports().front(), "NilObjectException: from the action");
}

TEST(Timer, RejectsBadSettingsAndOtherThreads) {
    auto timer = rendo::New<Timer>();
    EXPECT_THROW(timer->setPeriod(-1), rendo::InvalidArgumentException);
    EXPECT_THROW(timer->setRunMode(static_cast<Timer::RunModes>(7)), rendo::InvalidArgumentException);
    EXPECT_EQ(timer->Period(), 1000);
    bool refused = false;
    std::thread([&] {
        try {
            timer->setRunMode(Timer::RunModes::Single);
        } catch (const rendo::UnsupportedOperationException&) {
            refused = true;
        }
    }).join();
    EXPECT_TRUE(refused);
    EXPECT_EQ(timer->RunMode(), Timer::RunModes::Off);
}

} // namespace
