#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/system/MainThread.h"
#include "platform/rendo/system/Thread.h"
#include "tests/rendo/system/SystemTestSupport.h"
#include "tests/support/Harness.h"
#include "tests/support/HeapInUse.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

using kivo::test::runUntil;
using rendo::Thread;

// A worker at the lowest priority on a loaded machine can wait seconds for the processor; a passing
// run returns as soon as the condition holds.
constexpr auto kWorkerTimeout = std::chrono::seconds(60);

bool hasEnded(const rendo::Ref<Thread>& thread) {
    return runUntil([&] { return thread->ThreadState() == Thread::ThreadStates::NotRunning; },
                    kWorkerTimeout);
}

// Stops the worker when the test returns, also after a failed assertion, so that it never outlives
// the test's locals it writes to.
struct StoppedOnExit {
    rendo::Ref<Thread> thread;
    ~StoppedOnExit() {
        thread->Stop();
        hasEnded(thread);
    }
};

TEST(Thread, UpdatesArriveOnTheMainThreadInTheOrderAdded) {
    constexpr int kMessages = 200;
    auto thread = rendo::New<Thread>();
    rendo::Ref<Thread> currentInRun;
    thread->Run = [&] {
        currentInRun = Thread::Current();
        for (int i = 0; i < kMessages; ++i) {
            thread->AddUserInterfaceUpdate({ { "index", i } });
            thread->YieldToNext();
        }
        thread->AddUserInterfaceUpdate({ { "finished", true } });
    };
    std::vector<std::int64_t> received;
    bool finished = false;
    bool allOnMain = true;
    bool emptyDelivery = false;
    thread->UserInterfaceUpdate = [&](const Thread::Messages& messages) {
        allOnMain = allOnMain && rendo::isMainThread();
        emptyDelivery = emptyDelivery || messages.empty();
        for (const auto& message : messages) {
            if (message->HasKey("finished"))
                finished = true;
            else
                received.push_back(message->Value("index").IntegerValue());
        }
    };
    thread->setPriority(3);
    StoppedOnExit stopped { thread };
    thread->Start();
    ASSERT_TRUE(runUntil([&] { return finished; }, kWorkerTimeout));
    ASSERT_TRUE(hasEnded(thread));
    ASSERT_EQ(received.size(), std::size_t(kMessages));
    for (int i = 0; i < kMessages; ++i)
        ASSERT_EQ(received[i], i);
    EXPECT_TRUE(allOnMain);
    EXPECT_FALSE(emptyDelivery);
    EXPECT_EQ(currentInRun, thread);
    EXPECT_EQ(Thread::Current(), nullptr);
}

TEST(Thread, StopEndsRunAtItsNextYieldPointAndDropsUndeliveredUpdates) {
    auto thread = rendo::New<Thread>();
    std::atomic<bool> queued { false };
    bool reachedEnd = false;
    thread->Run = [&] {
        for (int i = 0; i < 3; ++i)
            thread->AddUserInterfaceUpdate({ { "index", i } });
        queued = true;
        thread->Sleep(60'000); // a stop wakes it at once
        reachedEnd = true;
    };
    bool delivered = false;
    thread->UserInterfaceUpdate = [&](const Thread::Messages&) { delivered = true; };
    thread->Start();
    // Not running the event loop here keeps the updates undelivered.
    while (!queued)
        std::this_thread::yield();
    EXPECT_NE(thread->ThreadState(), Thread::ThreadStates::NotRunning);
    thread->Stop();
    ASSERT_TRUE(hasEnded(thread));
    kivo::test::processEvents();
    EXPECT_FALSE(delivered);
    EXPECT_FALSE(reachedEnd);
}

TEST(Thread, StartsAgainAfterEndingButNotWhileRunning) {
    auto thread = rendo::New<Thread>();
    std::atomic<int> runs { 0 };
    std::atomic<bool> release { false };
    thread->Run = [&] {
        ++runs;
        while (!release)
            thread->Sleep(1);
    };
    thread->Start();
    thread->Start(); // still running: no second Run
    release = true;
    ASSERT_TRUE(hasEnded(thread));
    EXPECT_EQ(runs, 1);
    thread->Start();
    ASSERT_TRUE(hasEnded(thread));
    EXPECT_EQ(runs, 2);
}

TEST(Thread, ExceptionEscapingRunIsReportedOnTheMainThread) {
    kivo::test::UnhandledExceptionRecorder recorder;
    auto thread = rendo::New<Thread>();
    thread->Run = [] { throw rendo::OutOfBoundsException("walked off the end"); };
    thread->Start();
    ASSERT_TRUE(runUntil([&] { return !recorder.reports().empty(); }));
    EXPECT_EQ(recorder.reports().front(), "OutOfBoundsException: walked off the end");
    EXPECT_EQ(recorder.threads().front(), std::this_thread::get_id());
    EXPECT_TRUE(hasEnded(thread));
}

TEST(Thread, WorkerOnlyCallsAndBadSettingsRaise) {
    auto thread = rendo::New<Thread>();
    EXPECT_THROW(thread->Sleep(1), rendo::UnsupportedOperationException);
    EXPECT_THROW(thread->YieldToNext(), rendo::UnsupportedOperationException);
    EXPECT_THROW(thread->setPriority(0), rendo::InvalidArgumentException);
    EXPECT_THROW(thread->AddUserInterfaceUpdate(rendo::Ref<rendo::Dictionary>()), rendo::NilObjectException);
    Thread unshared;
    EXPECT_THROW(unshared.Start(), rendo::UnsupportedOperationException);
}

TEST(Thread, RunningThreadOutlivesItsLastOutsideReference) {
    auto thread = rendo::New<Thread>();
    std::weak_ptr<Thread> watch = thread;
    std::atomic<bool> release { false };
    std::atomic<bool> ran { false };
    thread->Run = [&release, &ran, raw = thread.get()] {
        while (!release)
            raw->Sleep(1);
        ran = true;
    };
    thread->Start();
    thread.reset();
    EXPECT_FALSE(watch.expired());
    release = true;
    ASSERT_TRUE(runUntil([&] { return watch.expired(); }));
    EXPECT_TRUE(ran);
}

// Whether the thread `id` of this process has ended, its exit done.
bool threadHasExited(pid_t id) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%d", int(id));
    return ::access(path, F_OK) != 0;
}

// A block a worker made and the main thread keeps stays in every heap reading taken while the worker
// ends. The sanitizer's own statistic left an ending thread's part out for a moment, so that a page's
// icons, made on its worker, read as 3.9 MB let go on a loaded machine.
TEST(Thread, AnEndingWorkerMovesNoHeapReading) {
    constexpr std::size_t kBlock = std::size_t(4) << 20;
    for (int round = 0; round < 20; ++round) {
        void* block = nullptr;
        std::atomic<pid_t> worker { 0 };
        std::atomic<bool> end { false };
        std::thread thread([&] {
            block = std::malloc(kBlock);
            worker = ::gettid();
            while (!end)
                std::this_thread::yield();
        });
        while (worker == 0)
            std::this_thread::yield();
        const auto before = std::int64_t(kivo::test::heapBytesInUse());
        std::int64_t lowest = before;
        end = true;
        while (!threadHasExited(worker))
            lowest = std::min(lowest, std::int64_t(kivo::test::heapBytesInUse()));
        thread.join();
        std::free(block);
        ASSERT_LT(before - lowest, std::int64_t(kBlock / 4)) << "bytes a reading lost in round " << round;
    }
}

} // namespace
