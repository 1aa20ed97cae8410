#pragma once

// The bytes the program's allocations hold now, for tests that bound what repeating an operation
// keeps. Steadier than the resident set, which keeps freed pages and grows by whole pages. Under
// AddressSanitizer the sanitizer's allocator serves every allocation and glibc's counts stay still,
// so the bytes are counted there as its allocations and frees go by. glibc counts the blocks its
// per-thread caches keep as in use: CTest runs the processes of the tests that read it with those
// caches off (COUNTS_HEAP in their kivo_test), so that the count moves only with what the program
// holds.

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIVO_HEAP_IN_USE_FROM_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KIVO_HEAP_IN_USE_FROM_SANITIZER 1
#endif

#include "platform/cocoa/appkit/views/ViewDrawing.h"
#include "platform/objc/ObjectHeap.h"

#include <QThreadPool>

#include <cstddef>
#include <latch>
#include <memory>

#ifdef KIVO_HEAP_IN_USE_FROM_SANITIZER
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The sanitizer runtime's interface (its header is not installed with every compiler).
extern "C" {
std::size_t __sanitizer_get_current_allocated_bytes();
int __sanitizer_get_ownership(const volatile void* block);
std::size_t __sanitizer_get_allocated_size(const volatile void* block);
int __sanitizer_install_malloc_and_free_hooks(void (*onAllocation)(const volatile void*, std::size_t),
                                              void (*onFree)(const volatile void*));
}
#else
#include <malloc.h>
#endif

namespace kivo::test {

#ifdef KIVO_HEAP_IN_USE_FROM_SANITIZER
namespace detail {

inline std::atomic<std::int64_t> s_sanitizerHeapBytes { 0 };

inline void countAllocation(const volatile void*, std::size_t size) {
    s_sanitizerHeapBytes.fetch_add(std::int64_t(size), std::memory_order_relaxed);
}

// A block the sanitizer does not hold as allocated (a double free) is left to its report.
inline void countFree(const volatile void* block) {
    if (__sanitizer_get_ownership(block))
        s_sanitizerHeapBytes.fetch_sub(std::int64_t(__sanitizer_get_allocated_size(block)),
                                       std::memory_order_relaxed);
}

// The sanitizer's own statistic sums what each thread allocated less what it freed, and an ending
// thread's part leaves that sum before it joins the ended threads' total: a worker's images that the
// main thread keeps then read as 3.9 MB let go while the worker exits, which a loaded machine
// stretches past a reading. Counted as each allocation and free goes by, from the first reading on
// (the statistic gives the start), no thread's end moves the count.
inline std::size_t sanitizerHeapBytes() {
    [[maybe_unused]] static const bool counting = [] {
        s_sanitizerHeapBytes = std::int64_t(__sanitizer_get_current_allocated_bytes());
        if (__sanitizer_install_malloc_and_free_hooks(countAllocation, countFree))
            return true;
        std::fputs("heapBytesInUse: the sanitizer has no room for another allocation hook\n", stderr);
        std::abort();
    }();
    return std::size_t(s_sanitizerHeapBytes.load(std::memory_order_relaxed));
}

} // namespace detail
#endif

inline std::size_t heapBytesInUse() {
#ifdef KIVO_HEAP_IN_USE_FROM_SANITIZER
    return detail::sanitizerHeapBytes();
#else
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#endif
}

// Qt's shared pool, which converts and scales large images in parts, starts a thread of about 10 KB
// while its others are busy, up to one a core, and ends one after 30 s without work: the machine's
// cores and load would decide what a reading sees, and an ending thread lets go of its part after
// the pool has let it go. From the first reading on, the pool keeps every thread it may have.
inline void fillQtPool() {
    [[maybe_unused]] static const bool filled = [] {
        QThreadPool* pool = QThreadPool::globalInstance();
        pool->setExpiryTimeout(-1);
        const auto everyThreadStarted = std::make_shared<std::latch>(pool->maxThreadCount() + 1);
        for (int i = 0; i < pool->maxThreadCount(); ++i)
            pool->start([everyThreadStarted] { everyThreadStarted->arrive_and_wait(); });
        everyThreadStarted->arrive_and_wait();
        return true;
    }();
}

// What the program's allocations hold: the heap's, and the runtime's object storage beside it, less
// the deallocated objects the runtime keeps for a while as zombies (a queue bounded in count and
// bytes that fills as objects go, and would read as growth until it is full), and less the buffer
// paint layers share, which painting keeps until it has rested a quarter of a second: whether a
// reading comes before or after that moment depends on the machine's load, not on what the program
// keeps.
inline std::size_t programBytesInUse() {
    fillQtPool();
    return heapBytesInUse() + objc::objectStorageInUse() - objc::zombieBytes() -
           cocoa::appkit::sharedLayerBytes();
}

} // namespace kivo::test
