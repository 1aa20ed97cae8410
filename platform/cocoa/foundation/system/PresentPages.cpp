#include "platform/cocoa/foundation/system/PresentPages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace cocoa {

void makePagesPresent(const void* start, std::size_t length) {
#ifdef MADV_POPULATE_WRITE
    static const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(start) & ~(pageSize - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(start) + length;
    // Kernels before 5.14 refuse the advice; the pages then come at their first touch.
    if (length)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)start;
    (void)length;
#endif
}

void makeLargeBlockPresent(const void* start, std::size_t length) {
    if (length < kLargeBlock)
        return;
    constexpr std::uintptr_t kHugePage = 2 * 1024 * 1024;
    const auto first = (reinterpret_cast<std::uintptr_t>(start) + kHugePage - 1) & ~(kHugePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(start) + length) & ~(kHugePage - 1);
    if (first < end)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
    makePagesPresent(start, length);
}

} // namespace cocoa
