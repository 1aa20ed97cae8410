#pragma once

// The bytes the program's allocations hold now, for tests that bound what repeating an operation
// keeps. Steadier than the resident set, which keeps freed pages and grows by whole pages. Under
// AddressSanitizer the sanitizer's allocator serves every allocation and glibc's counts stay still,
// so its own count is read there. glibc counts the blocks its per-thread caches keep as in use: CTest
// runs the processes of the tests that read it with those caches off (COUNTS_HEAP in their
// kivo_test), so that the count moves only with what the program holds.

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

#include <cstddef>

#ifdef KIVO_HEAP_IN_USE_FROM_SANITIZER
// The sanitizer runtime's own count (its interface header is not installed with every compiler).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace kivo::test {

inline std::size_t heapBytesInUse() {
#ifdef KIVO_HEAP_IN_USE_FROM_SANITIZER
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#endif
}

// What the program's allocations hold: the heap's, and the runtime's object storage beside it, less
// the deallocated objects the runtime keeps for a while as zombies (a queue bounded in count and
// bytes that fills as objects go, and would read as growth until it is full), and less the buffer
// paint layers share, which painting keeps until it has rested a quarter of a second: whether a
// reading comes before or after that moment depends on the machine's load, not on what the program
// keeps.
inline std::size_t programBytesInUse() {
    return heapBytesInUse() + objc::objectStorageInUse() - objc::zombieBytes() -
           cocoa::appkit::sharedLayerBytes();
}

} // namespace kivo::test
