#include "platform/cocoa/foundation/system/LaunchHeap.h"

#ifdef __GLIBC__
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace cocoa {

#ifdef __GLIBC__

namespace {

constexpr std::uintptr_t kStretch = 2 * 1024 * 1024;
// glibc's starting sizes for the padding it keeps at the heap's top and for blocks mapped apart.
constexpr int kStartingTopPad = 128 * 1024;
constexpr int kStartingMapThreshold = 128 * 1024;
// The head glibc writes before a block or the top (the size words), and the largest block a thread's
// cache of freed blocks hands out without looking at the bins or the top.
constexpr std::uintptr_t kTopHead = 16;
constexpr std::uintptr_t kThreadCacheLargest = 1032;

void* s_hold = nullptr;
bool s_reserved = false;

std::uintptr_t heapEnd() {
    return reinterpret_cast<std::uintptr_t>(sbrk(0));
}

// Where the free room at the heap's top starts: glibc counts it as the heap's releasable room.
std::uintptr_t heapTop() {
    return heapEnd() - mallinfo2().keepcost;
}

std::uintptr_t roundUp(std::uintptr_t value, std::uintptr_t step) {
    return (value + step - 1) & ~(step - 1);
}

// The bytes of the free blocks in the main heap's bins (its fast bins gathered into them first).
std::uintptr_t freeInBins() {
    const auto info = mallinfo2();
    return info.fordblks - info.keepcost;
}

// The first 2 MB boundary above `top` whose room below it makes a block larger than any free block
// glibc keeps: asked for, that block can only be cut from the top, and so ends at the boundary.
std::uintptr_t boundaryAbove(std::uintptr_t top) {
    const std::uintptr_t smallestHold = std::max(kThreadCacheLargest, freeInBins()) + 1;
    return roundUp(top + kTopHead + sizeof(std::size_t) + smallestHold, kStretch);
}

// Grows the heap until its top holds `bytes` above `boundary`: a block that cannot fit the top makes
// glibc grow the heap by the block and the padding, and freed it gives the heap back all but the
// padding. The block is larger than `bytes`, so the size word glibc writes after it, at its first
// placing, lies in what is given back, not in the stretches. Answers whether the block was cut from
// the top at the boundary; the check also keeps the compiler from dropping the block as unused.
bool growTopPast(std::uintptr_t boundary, std::uintptr_t bytes) {
    if (heapEnd() >= boundary + bytes)
        return true;
    void* block = std::malloc(bytes + kStretch);
    const bool fromTop = reinterpret_cast<std::uintptr_t>(block) == boundary;
    std::free(block);
    return fromTop;
}

void undo() {
    std::free(s_hold);
    s_hold = nullptr;
    mallopt(M_TOP_PAD, kStartingTopPad);
}

} // namespace

bool reserveLaunchHeap(std::size_t bytes) {
    if (s_reserved || bytes == 0)
        return s_reserved;
    const std::uintptr_t reserved = roundUp(bytes, kStretch);
    // The padding keeps the stretches at the top whenever a block freed there would shrink it. Set
    // first, as glibc then gathers its fast bins, which may move the top, before it is measured.
    mallopt(M_TOP_PAD, static_cast<int>(reserved));
    const std::uintptr_t top = heapTop();
    const std::uintptr_t boundary = boundaryAbove(top);
    // The held block and the growth must come from the heap, not from mappings of their own.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(boundary - top + reserved + 2 * kStretch));
    // A block of n bytes takes n + 8 of the heap (its size word), rounded to 16. The held block ends
    // where the top's 16-byte head sits just below the boundary, so nothing touches a stretch before
    // it is advised: a page touched first would keep its stretch from being one huge page.
    s_hold = std::malloc(boundary - kTopHead - top - sizeof(std::size_t));
    const bool grown = growTopPast(boundary, reserved);
    mallopt(M_MMAP_THRESHOLD, kStartingMapThreshold);
    if (!s_hold || !grown || heapTop() != boundary - kTopHead || heapEnd() < boundary + reserved) {
        undo();
        return false;
    }
    madvise(reinterpret_cast<void*>(boundary), reserved, MADV_HUGEPAGE);
    s_reserved = true;
    return true;
}

void releaseLaunchHeap() {
    if (!s_reserved)
        return;
    s_reserved = false;
    undo();
}

#else

bool reserveLaunchHeap(std::size_t) {
    return false;
}

void releaseLaunchHeap() {}

#endif

} // namespace cocoa
