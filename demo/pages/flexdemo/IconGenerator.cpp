#include "demo/pages/flexdemo/IconGenerator.h"

#include "bridge/core/CooperativeYield.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/rendo/core/WeakRef.h"
#include "platform/rendo/system/MainThread.h"
#include "platform/rendo/system/Timer.h"

#include <utility>

namespace {

constexpr std::int64_t kRetryMilliseconds = 1;

// Once the main thread has emptied the queue and taken the cells out of the grid, the worker may hold
// the last reference to one: a control is let go on the main thread, where its views and widgets live.
template <typename Cells> void letGoOnMainThread(Cells&& cells) {
    rendo::postToMainThread([cells = std::forward<Cells>(cells)] {});
}

void sendImageOf(rendo::Thread& thread, const rendo::Ref<splashScreenIconButton>& cell) {
    objc::AutoreleasePool pool;
    if (auto image = cell->collectIcon())
        thread.AddUserInterfaceUpdate({ { "image", rendo::Variant(image) },
                                        { "control", rendo::Variant(rendo::New<rendo::WeakRef>(cell)) } });
}

// Sends the cell's image, then lets go of the cell on the main thread however the sending ended.
void sendIcon(rendo::Thread& thread, rendo::Ref<splashScreenIconButton> cell) {
    try {
        sendImageOf(thread, cell);
    } catch (...) {
        letGoOnMainThread(std::move(cell));
        throw;
    }
    letGoOnMainThread(std::move(cell));
}

// Reads the queue's length before every step, so it reaches cells appended while it runs.
void walk(iconQueue& queue) {
    rendo::Thread& thread = *rendo::Thread::Current();
    try {
        for (std::size_t index = 0;; ++index) {
            auto cell = queue.takeOrFinish(index);
            if (!cell)
                break;
            sendIcon(thread, std::move(cell));
            thread.YieldToNext();
        }
    } catch (...) {
        queue.abandonWalk();
        throw;
    }
    thread.AddUserInterfaceUpdate({ { "finished", rendo::Variant(true) } });
}

} // namespace

void iconQueue::append(const rendo::Ref<splashScreenIconButton>& cell) {
    std::lock_guard guard(m_lock);
    m_cells.push_back(cell);
}

void iconQueue::clear() {
    std::lock_guard guard(m_lock);
    m_cells.clear();
}

std::size_t iconQueue::size() {
    std::lock_guard guard(m_lock);
    return m_cells.size();
}

bool iconQueue::beginWalk() {
    std::lock_guard guard(m_lock);
    return !std::exchange(m_walking, true);
}

rendo::Ref<splashScreenIconButton> iconQueue::takeOrFinish(std::size_t index) {
    std::vector<rendo::Ref<splashScreenIconButton>> walked;
    {
        std::lock_guard guard(m_lock);
        if (index < m_cells.size())
            return m_cells[index];
        walked.swap(m_cells);
        m_walking = false;
    }
    letGoOnMainThread(std::move(walked));
    return nullptr;
}

void iconQueue::abandonWalk() {
    std::lock_guard guard(m_lock);
    m_walking = false;
}

// The worker holds the queue, never this object.
IconGenerator::IconGenerator() {
    m_thread->setPriority(5);
    m_thread->Run = [queue = m_queue] { walk(*queue); };
    m_thread->UserInterfaceUpdate = [this](const rendo::Thread::Messages& messages) {
        IconGeneratorThread_UserInterfaceUpdate(messages);
    };
}

// A walk under way reaches the new cells. A thread still returning from its finished walk would
// ignore Start, so the request is made again 1 ms later.
void IconGenerator::startThread() {
    if (m_closed || !m_queue->beginWalk())
        return;
    if (m_thread->ThreadState() == rendo::Thread::ThreadStates::NotRunning) {
        m_thread->Start();
        return;
    }
    m_queue->abandonWalk();
    rendo::Timer::CallLater(kRetryMilliseconds, std::static_pointer_cast<IconGenerator>(shared_from_this()),
                            &IconGenerator::startThread);
}

// Stopping a thread that has ended already still drops the messages it left undelivered.
void IconGenerator::close() {
    m_closed = true;
    m_thread->Stop();
    m_queue->clear();
}

void IconGenerator::IconGeneratorThread_UserInterfaceUpdate(const rendo::Thread::Messages& messages) {
    for (const auto& message : messages) {
        if (m_closed)
            return;
        if (message->HasKey("finished") && onFinished)
            onFinished();
        if (message->HasKey("image")) {
            const auto control = rendo::Cast<rendo::WeakRef>(message->Value("control"));
            if (auto cell = control ? rendo::Cast<splashScreenIconButton>(control->Value()) : nullptr)
                cell->setImage(rendo::Cast<bridge::NSImage>(message->Value("image")));
        }
        bridge::yieldToOtherThreads();
    }
}
