// Epochs of lock-free readers and the freeing of records they may still hold. See detail/ReadSection.h
// for the protocol. The list of retired records and the list of reader slots have their own lock, taken
// inside the runtime's or the selector table's lock (by `retire`) or alone (by `reclaimRetiredMemory`);
// nothing else is taken while it is held.

#include "platform/objc/Runtime.h"
#include "platform/objc/detail/ReadSection.h"

#include <linux/membarrier.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <mutex>
#include <vector>

namespace objc::detail {

constinit thread_local ReaderSlot t_reader [[gnu::tls_model("initial-exec")]];
std::atomic<std::uint64_t> g_epoch { 1 };

namespace {

struct Retired {
    const void* record;
    void (*free)(const void*);
    std::uint64_t epoch;
};

struct Reclaimer {
    std::mutex lock;
    std::vector<ReaderSlot*> readers;
    std::vector<Retired> retired;
    pthread_key_t exitKey;
    bool barrierWorks = false;
};

void unregisterReader(void*);

Reclaimer& reclaimer() {
    static auto* instance = [] {
        auto* made = new Reclaimer;
        pthread_key_create(&made->exitKey, &unregisterReader);
        made->barrierWorks = syscall(__NR_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0;
        return made;
    }();
    return *instance;
}

// Registering for the barrier waits for the kernel to see every other thread pass a quiet point, which
// takes from 5 to 35 ms once a second thread exists (a display connection's reader, a pool); before
// any does, at load, it is free.
[[maybe_unused]] const Reclaimer& g_registeredAtLoad = reclaimer();

// Runs after the thread's C++ thread-local destructors, so sends those make are still covered. A key
// destructor that sends afterwards registers the thread again, and the key brings it back here.
void unregisterReader(void*) {
    Reclaimer& all = reclaimer();
    std::lock_guard guard(all.lock);
    std::erase(all.readers, &t_reader);
    t_reader.registered = false;
}

bool issueBarrier(Reclaimer& all) {
    return all.barrierWorks && syscall(__NR_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0) == 0;
}

// The oldest epoch a reader is in a section of; max when none is.
std::uint64_t oldestReaderLocked(const Reclaimer& all) {
    std::uint64_t oldest = std::numeric_limits<std::uint64_t>::max();
    for (const ReaderSlot* slot : all.readers)
        if (std::uint64_t epoch = slot->epoch.load(std::memory_order_acquire))
            oldest = std::min(oldest, epoch);
    return oldest;
}

void reclaim(Reclaimer& all) {
    std::vector<Retired> freeable;
    {
        std::lock_guard guard(all.lock);
        if (all.retired.empty() || !issueBarrier(all))
            return;
        std::uint64_t oldest = oldestReaderLocked(all);
        auto kept = std::partition(all.retired.begin(), all.retired.end(),
                                   [&](const Retired& r) { return r.epoch >= oldest; });
        freeable.assign(kept, all.retired.end());
        all.retired.erase(kept, all.retired.end());
    }
    for (const Retired& r : freeable)
        r.free(r.record);
}

} // namespace

void registerReader() {
    Reclaimer& all = reclaimer();
    std::lock_guard guard(all.lock);
    all.readers.push_back(&t_reader);
    t_reader.registered = true;
    pthread_setspecific(all.exitKey, &t_reader);
}

void retire(const void* record, void (*free)(const void*)) {
    Reclaimer& all = reclaimer();
    {
        std::lock_guard guard(all.lock);
        all.retired.push_back({ record, free, g_epoch.fetch_add(1, std::memory_order_acq_rel) });
    }
    reclaim(all);
}

} // namespace objc::detail

void objc::reclaimRetiredMemory() {
    detail::reclaim(detail::reclaimer());
}
