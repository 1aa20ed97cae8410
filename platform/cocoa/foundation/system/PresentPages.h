#pragma once

// Memory the program is about to fill whole is better made present in one call than a page at a
// time: on a virtual machine each first touch of a page is a fault that costs about 10 µs under nested
// paging, and asking for the pages together costs about half of that.

#include <cstddef>

namespace cocoa {

// Makes the pages under [start, start + length) present and writable now, where the system can;
// otherwise they come at their first touch as before.
void makePagesPresent(const void* start, std::size_t length);
// The same for a block about to be filled whole when it spans at least kLargeBlock bytes (a smaller
// one has too few pages to pay for the calls), its whole 2 MB stretches asked for as huge pages:
// where the system has them, a stretch costs one fault instead of 512.
inline constexpr std::size_t kLargeBlock = 1024 * 1024;
void makeLargeBlockPresent(const void* start, std::size_t length);

} // namespace cocoa
