#pragma once

// The icon grid's worker: a framework thread that walks the queue of cells waiting for their image,
// makes each one's image with collectIcon and hands it to the main thread, which shows it with
// setImage. The thread is preemptive, so the queue and its lock live in an object of their own that
// the owner and the worker share: the worker never touches the owner or a control, and the cells it
// holds it lets go of on the main thread (its reference may be a closed cell's last one).
//
// The lock is held by the owner's appends and emptying, by the worker from each length check through
// taking its cell (which it keeps until the step ends), and from its last check through emptying the
// queue and ending the walk; so a cell appended while a walk runs is either reached by that walk or
// left for the next. Only one walk is under way at a time: a start while one runs is not needed (the
// walk reaches the new cells), and a start while the thread is still returning from a finished walk
// asks again 1 ms later.
//
// Messages to the main thread: {"image", "control" as a WeakRef to the cell} for every image, in queue
// order, and {"finished"} once per walk that ran to its end; none after a stop. After close nothing
// is applied any more. Main thread, but the walk.

#include "demo/pages/flexdemo/splashScreenIconButton.h"
#include "platform/rendo/system/Thread.h"

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

class iconQueue : public rendo::Object {
public:
    void append(const rendo::Ref<splashScreenIconButton>& cell);
    void clear();
    std::size_t size();

    // Marks a walk as under way; false when one already is.
    bool beginWalk();
    // The cell at `index`, or Nil once the walk has passed the end: then the queue is emptied and the
    // walk is over.
    rendo::Ref<splashScreenIconButton> takeOrFinish(std::size_t index);
    // Ends a walk that was stopped or failed, leaving the queue as it is.
    void abandonWalk();

private:
    std::mutex m_lock;
    std::vector<rendo::Ref<splashScreenIconButton>> m_cells;
    bool m_walking { false };
};

class IconGenerator : public rendo::Object {
public:
    IconGenerator();
    // Closes: the thread may outlive this object, but none of its messages reach it.
    ~IconGenerator() override { close(); }

    // Runs on the main thread when a walk's finish message arrives.
    std::function<void()> onFinished;

    // Queues a cell behind those waiting.
    void append(const rendo::Ref<splashScreenIconButton>& cell) { m_queue->append(cell); }
    // Starts a walk over the queue unless one is under way.
    void startThread();
    // Stops the worker at its next yield and empties the queue; later messages are dropped. Never
    // waits for a worker inside collectIcon.
    void close();

    const rendo::Ref<rendo::Thread>& IconGeneratorThread() const { return m_thread; }
    std::size_t queued() const { return m_queue->size(); }

private:
    void IconGeneratorThread_UserInterfaceUpdate(const rendo::Thread::Messages& messages);

    rendo::Ref<iconQueue> m_queue { rendo::New<iconQueue>() };
    rendo::Ref<rendo::Thread> m_thread { rendo::New<rendo::Thread>() };
    bool m_closed { false };
};
