#pragma once

// Memory the program is about to fill whole is better made present in one call than a page at a
// time: on a virtual machine each first touch of a page is a fault that costs about 10 µs under nested
// paging, and asking for the pages together costs about half of that.

#include <cstddef>

namespace cocoa {

// Makes the pages under [start, start + length) present and writable now, where the system can;
// otherwise they come at their first touch as before.
void makePagesPresent(const void* start, std::size_t length);
// The same for a block about to be filled whole when it spans at least kLargeBlock bytes; a smaller
// one has too few pages to pay for the call.
inline constexpr std::size_t kLargeBlock = 1024 * 1024;
inline void makeLargeBlockPresent(const void* start, std::size_t length) {
    if (length >= kLargeBlock)
        makePagesPresent(start, length);
}

} // namespace cocoa
