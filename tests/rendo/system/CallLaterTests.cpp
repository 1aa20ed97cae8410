#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/system/MainThread.h"
#include "platform/rendo/system/Timer.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using kivo::test::runUntil;
using rendo::Timer;
using rendo::Variant;

std::vector<std::string> g_calls;

void recordPlain() {
    g_calls.push_back("plain");
}

void recordArgument(const Variant& value) {
    g_calls.push_back("argument " + value.StringValue().str());
}

class Recorder : public rendo::Object {
public:
    explicit Recorder(std::string name)
        : m_name(std::move(name)) {}
    void ping() { g_calls.push_back(m_name + " ping"); }
    void take(Variant value) { g_calls.push_back(m_name + " took " + value.StringValue().str()); }

private:
    std::string m_name;
};

class CallLater : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    // Runs the loop until a call made last, after everything else, has run.
    void runAll(std::int64_t milliseconds) {
        bool done = false;
        Timer::CallLater(milliseconds, [&done] { done = true; });
        ASSERT_TRUE(runUntil([&] { return done; }));
    }
};

TEST_F(CallLater, RunsByDueTimeThenInTheOrderMade) {
    // Far enough ahead that the calls made next are due before it even on a loaded machine.
    Timer::CallLater(1000, [] { g_calls.push_back("late"); });
    Timer::CallLater(0, [] { g_calls.push_back("first"); });
    Timer::CallLater(0, [] { g_calls.push_back("second"); });
    Timer::CallLater(0, recordArgument, Variant("third"));
    runAll(1010);
    EXPECT_EQ(g_calls, (std::vector<std::string> { "first", "second", "argument third", "late" }));
}

TEST_F(CallLater, CancelByTokenLeavesTheOtherCalls) {
    auto cancelled = Timer::CallLater(0, [] { g_calls.push_back("cancelled"); });
    Timer::CallLater(0, [] { g_calls.push_back("kept"); });
    Timer::CancelCallLater(cancelled);
    Timer::CancelCallLater(cancelled); // a second cancel is harmless
    runAll(5);
    EXPECT_EQ(g_calls, std::vector<std::string> { "kept" });
}

TEST_F(CallLater, CancelByIdentityMatchesMethodAndObject) {
    auto a = rendo::New<Recorder>("a");
    auto b = rendo::New<Recorder>("b");
    Timer::CallLater(0, a, &Recorder::ping);
    Timer::CallLater(0, a, &Recorder::ping);
    Timer::CallLater(0, a, &Recorder::take, Variant(1));
    Timer::CallLater(0, b, &Recorder::ping);
    Timer::CallLater(0, recordPlain);
    Timer::CallLater(0, recordArgument, Variant(2));
    Timer::CancelCallLater(a, &Recorder::ping);
    Timer::CancelCallLater(recordPlain);
    runAll(5);
    EXPECT_EQ(g_calls, (std::vector<std::string> { "a took 1", "b ping", "argument 2" }));
}

TEST_F(CallLater, CallOfAMethodIsDroppedOnceItsObjectIsGone) {
    auto gone = rendo::New<Recorder>("gone");
    std::weak_ptr<Recorder> watch = gone;
    Timer::CallLater(0, gone, &Recorder::ping);
    gone.reset();
    EXPECT_TRUE(watch.expired()); // the pending call does not keep it alive
    runAll(5);
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(CallLater, CallMadeOnAWorkerRunsOnTheMainThread) {
    bool ranOnMain = false;
    bool ran = false;
    std::thread([&] {
        Timer::CallLater(0, [&] {
            ranOnMain = rendo::isMainThread();
            ran = true;
        });
    }).join();
    ASSERT_TRUE(runUntil([&] { return ran; }));
    EXPECT_TRUE(ranOnMain);
}

TEST_F(CallLater, RejectsNegativeDelaysAndNilActions) {
    EXPECT_THROW(Timer::CallLater(-1, [] {}), rendo::InvalidArgumentException);
    EXPECT_THROW(Timer::CallLater(0, std::function<void()>()), rendo::NilObjectException);
    EXPECT_THROW(Timer::CallLater(0, rendo::Ref<Recorder>(), &Recorder::ping), rendo::NilObjectException);
}

} // namespace
