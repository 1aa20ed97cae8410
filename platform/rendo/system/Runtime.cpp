#include "platform/rendo/system/Runtime.h"

#include "platform/rendo/core/Object.h"

#include <unistd.h>

#include <fstream>

namespace rendo::Runtime {

std::uint64_t MemoryUsed() {
    // Sizes in pages: the whole program, then what of it is resident.
    std::uint64_t size = 0;
    std::uint64_t resident = 0;
    std::ifstream statm("/proc/self/statm");
    if (!(statm >> size >> resident))
        return 0;
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pageSize > 0 ? resident * static_cast<std::uint64_t>(pageSize) : 0;
}

std::int64_t ObjectCount() {
    return detail::liveObjectCount();
}

} // namespace rendo::Runtime
