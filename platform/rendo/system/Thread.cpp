// Threading: Start, Stop and the delivery of updates run on the main thread (Stop may run anywhere);
// Run, Sleep and YieldToNext on the worker; AddUserInterfaceUpdate anywhere. m_lock guards m_pending
// and the sleeper's wake-up; the state and the stop flag are atomics.

#include "platform/rendo/system/Thread.h"

#include "platform/objc/AutoreleasePool.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/system/MainThread.h"
#include "platform/rendo/system/MainThreadTimers.h"
#include "platform/rendo/system/UnhandledException.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <set>

namespace rendo {

namespace {

// Thrown at a yield point to unwind Run after Stop; deliberately not a std::exception.
struct StopRequested {};

thread_local Thread* s_current = nullptr;

constexpr int kNormalPriority = 5;

// The threads that have a worker to wait for: from their first Start until they are destroyed.
std::mutex s_startedLock;
std::set<Thread*> s_started;

// Lower priorities raise the worker's niceness, two steps per level.
void applyPriority(int priority) {
    const int niceness = std::max(0, (kNormalPriority - priority) * 2);
    if (niceness > 0)
        setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), niceness);
}

} // namespace

Thread::~Thread() {
    {
        std::lock_guard lock(s_startedLock);
        s_started.erase(this);
    }
    Stop();
    if (!m_worker.joinable())
        return;
    // The worker itself drops the last reference when nobody else holds the thread.
    if (m_worker.get_id() == std::this_thread::get_id())
        m_worker.detach();
    else
        m_worker.join();
}

void Thread::Start() {
    if (m_state != ThreadStates::NotRunning)
        return;
    m_keepAlive = weak_from_this().lock();
    if (!m_keepAlive)
        throw UnsupportedOperationException("A Thread must be made with New to be started.");
    if (m_worker.joinable())
        m_worker.join();
    m_stopRequested = false;
    m_state = ThreadStates::Running;
    detail::finishMainThreadWorkAtTeardown();
    {
        std::lock_guard lock(s_startedLock);
        s_started.insert(this);
    }
    m_worker = std::thread([this] { work(); });
}

// A thread that is being destroyed meanwhile is left to its destructor, which waits for its worker.
void detail::stopRunningThreads() {
    std::vector<Ref<Thread>> threads;
    {
        std::lock_guard lock(s_startedLock);
        for (Thread* thread : s_started)
            if (auto held = std::static_pointer_cast<Thread>(thread->weak_from_this().lock()))
                threads.push_back(std::move(held));
    }
    for (const auto& thread : threads)
        thread->Stop();
    for (const auto& thread : threads)
        thread->waitForWorker();
}

bool anyThreadRunning() {
    std::lock_guard lock(s_startedLock);
    return std::ranges::any_of(s_started, [](const Thread* thread) {
        return thread->ThreadState() != Thread::ThreadStates::NotRunning;
    });
}

void Thread::waitForWorker() {
    if (m_worker.joinable() && m_worker.get_id() != std::this_thread::get_id())
        m_worker.join();
}

void Thread::Stop() {
    {
        std::lock_guard lock(m_lock);
        m_stopRequested = true;
        m_pending.clear();
    }
    m_wake.notify_all();
}

void Thread::setPriority(int priority) {
    if (priority < 1)
        throw InvalidArgumentException("A thread's priority must be 1 or more, not " +
                                       std::to_string(priority) + ".");
    m_priority = priority;
}

void Thread::Sleep(std::int64_t milliseconds) {
    requireWorker("Thread.Sleep");
    if (milliseconds < 0)
        throw InvalidArgumentException("Thread.Sleep needs 0 or more milliseconds, not " +
                                       std::to_string(milliseconds) + ".");
    m_state = ThreadStates::Sleeping;
    {
        std::unique_lock lock(m_lock);
        m_wake.wait_for(lock, std::chrono::milliseconds(milliseconds),
                        [this] { return m_stopRequested.load(); });
    }
    m_state = ThreadStates::Running;
    stopHere();
}

void Thread::YieldToNext() {
    requireWorker("Thread.YieldToNext");
    stopHere();
    std::this_thread::yield();
}

void Thread::AddUserInterfaceUpdate(Ref<Dictionary> data) {
    if (!data)
        throw NilObjectException("Thread.AddUserInterfaceUpdate was given a Nil dictionary.");
    bool first;
    {
        std::lock_guard lock(m_lock);
        if (m_stopRequested)
            return;
        first = m_pending.empty();
        m_pending.push_back(std::move(data));
    }
    // One delivery takes everything queued until it runs.
    if (first)
        postToMainThread([weak = std::weak_ptr<Object>(weak_from_this())] {
            if (auto self = std::static_pointer_cast<Thread>(weak.lock()))
                self->deliverUpdates();
        });
}

void Thread::AddUserInterfaceUpdate(std::initializer_list<std::pair<Variant, Variant>> pairs) {
    AddUserInterfaceUpdate(New<Dictionary>(pairs));
}

Ref<Thread> Thread::Current() {
    return s_current ? std::static_pointer_cast<Thread>(s_current->shared_from_this()) : nullptr;
}

void Thread::work() {
    s_current = this;
    applyPriority(m_priority);
    try {
        objc::AutoreleasePool pool;
        onRun();
    } catch (const StopRequested&) {
    } catch (...) {
        postToMainThread([error = std::current_exception()] { reportUnhandledException(error); });
    }
    s_current = nullptr;
    // Taken before the state changes, so that a Start that sees NotRunning may store its own.
    auto keepAlive = std::move(m_keepAlive);
    m_state = ThreadStates::NotRunning;
}

void Thread::requireWorker(const char* what) const {
    if (s_current != this)
        throw UnsupportedOperationException(std::string(what) +
                                            " can only be called inside the thread's Run.");
}

void Thread::stopHere() const {
    if (m_stopRequested)
        throw StopRequested {};
}

void Thread::deliverUpdates() {
    Messages messages;
    {
        std::lock_guard lock(m_lock);
        messages.swap(m_pending);
    }
    if (!messages.empty())
        onUserInterfaceUpdate(messages);
}

} // namespace rendo
