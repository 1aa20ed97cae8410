#pragma once

// Lock-free readers of the runtime's swappable records (implementation records, selector tables) and
// the memory those records leave behind when a writer replaces them. Sends read method caches without
// a section (detail/MethodCache.h).
//
// A reader marks the few loads it makes with a `ReadSection`: it copies the global epoch into its
// thread's slot on entry and clears the slot on exit. It never calls out while in a section, so a
// section lasts nanoseconds. A writer that unpublishes a record hands it to `retire`, which tags it
// with the current epoch and advances the epoch. `reclaimRetired` frees a
// record once no thread sits in a section entered at or before that record's epoch; readers that
// entered later can only have seen the replacement.
//
// Readers pay two plain stores and one load: there is no fence on their side. The reclaimer makes up
// for it with one process-wide memory barrier (Linux `membarrier`), after which every reader's slot
// store is visible or that reader's loads come after the unpublishing store. Where the kernel offers
// no such barrier, retired records are kept for the life of the process.

#include <atomic>
#include <cstdint>

namespace objc::detail {

struct ReaderSlot {
    std::atomic<std::uint64_t> epoch { 0 }; // 0 outside a section
    bool registered = false;
};

// Initial-exec: the runtime library is loaded with the program, so a send reaches the slot through the
// thread pointer instead of a call.
extern constinit thread_local ReaderSlot t_reader [[gnu::tls_model("initial-exec")]];
extern std::atomic<std::uint64_t> g_epoch;

// Puts this thread's slot on the list the reclaimer scans; done once per thread.
void registerReader();

class ReadSection {
public:
    ReadSection() {
        if (!t_reader.registered) [[unlikely]]
            registerReader();
        t_reader.epoch.store(g_epoch.load(std::memory_order_acquire), std::memory_order_relaxed);
        std::atomic_signal_fence(std::memory_order_seq_cst);
    }
    ~ReadSection() { t_reader.epoch.store(0, std::memory_order_release); }
    ReadSection(const ReadSection&) = delete;
    ReadSection& operator=(const ReadSection&) = delete;
};

// Frees `record` with `free` once no reader can still hold it. Call after unpublishing the record.
void retire(const void* record, void (*free)(const void*));

} // namespace objc::detail
