#pragma once

// The framework's Thread: Run executes on a real thread of its own (an Objective-C autorelease pool
// around it), so code shared with the main thread needs its own locks. Only the user-interface update
// queue crosses over without one: AddUserInterfaceUpdate, called on the worker, queues a Dictionary,
// and the main thread raises UserInterfaceUpdate with every message queued since its previous
// delivery, in the order they were added.
//
// Stopping is cooperative. Stop asks the worker to end and drops the messages not yet delivered (an
// owner that stops a thread is done with its results). The worker ends at its next yield point:
// Sleep and YieldToNext unwind Run from there with an exception of the framework's own, which
// RuntimeException handlers do not catch (a `catch (...)` in Run should rethrow it). A loop without
// yield points can poll isStopRequested().
//
// | ThreadState    | when                                              |
// |----------------|---------------------------------------------------|
// | Running (0)    | from Start until Run returns, a stop included     |
// | Sleeping (1)   | inside Sleep                                      |
// | NotRunning (2) | before Start and after Run has returned           |
//
// Start on a running thread does nothing, so one Run is under way at a time. A thread must be made
// with New: while it runs it keeps itself alive, and updates reach it through a weak reference, so
// the messages of a thread that is gone are dropped. An exception escaping Run ends it and is handed
// to reportUnhandledException on the main thread. A thread still running when the application quits
// is stopped and waited for before the application object goes (finishMainThreadWork).

#include "platform/rendo/core/Dictionary.h"
#include "platform/rendo/core/Event.h"
#include "platform/rendo/core/Object.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace rendo {

namespace detail {
void stopRunningThreads();
} // namespace detail

// Whether any thread's Run is under way, a stopped one's included until it has unwound: what a worker
// holds (a closed page's cell, say) is let go only after that.
bool anyThreadRunning();

class Thread : public Object {
public:
    enum class ThreadStates { Running = 0, Sleeping = 1, NotRunning = 2 };
    using Messages = std::vector<Ref<Dictionary>>;

    Event<void(), Thread> Run { this, "Run" };
    Event<void(const Messages& data), Thread> UserInterfaceUpdate { this, "UserInterfaceUpdate" };

    Thread() = default;
    ~Thread() override;

    void Start();
    void Stop();
    // The framework's other name for Stop.
    void Kill() { Stop(); }
    ThreadStates ThreadState() const { return m_state; }
    bool isStopRequested() const { return m_stopRequested; }

    // 5 is normal; lower values run the worker at a lower scheduling priority from the next Start.
    // Higher values run at normal priority, as raising it needs privileges. InvalidArgumentException
    // below 1.
    int Priority() const { return m_priority; }
    void setPriority(int priority);

    // On the worker only (UnsupportedOperationException elsewhere): wait, or give way to other threads.
    // A stop request ends Run here, and wakes a sleeping worker at once.
    void Sleep(std::int64_t milliseconds);
    void YieldToNext();

    // Queues a message for UserInterfaceUpdate; safe on any thread. Dropped once a stop is requested.
    void AddUserInterfaceUpdate(Ref<Dictionary> data);
    void AddUserInterfaceUpdate(std::initializer_list<std::pair<Variant, Variant>> pairs);

    // The thread whose Run is executing on the calling thread; Nil on the main thread.
    static Ref<Thread> Current();

protected:
    virtual void onRun() { Run.raise(); }
    virtual void onUserInterfaceUpdate(const Messages& data) { UserInterfaceUpdate.raise(data); }

private:
    friend void detail::stopRunningThreads();
    // Joins the worker unless the caller is the worker. Main thread only.
    void waitForWorker();
    void work();
    void requireWorker(const char* what) const;
    void stopHere() const;
    void deliverUpdates();

    std::atomic<ThreadStates> m_state { ThreadStates::NotRunning };
    std::atomic<bool> m_stopRequested { false };
    int m_priority { 5 };
    std::thread m_worker;
    // Holds the thread while Run executes.
    Ref<Object> m_keepAlive;

    // Guards the queue, and lets a stop wake a sleeping worker.
    std::mutex m_lock;
    std::condition_variable m_wake;
    Messages m_pending;
};

// `Thread::Current()`, under the framework's other name.
inline Ref<Thread> CurrentThread() {
    return Thread::Current();
}

} // namespace rendo
