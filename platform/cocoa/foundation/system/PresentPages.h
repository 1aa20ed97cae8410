#pragma once

// Memory the program is about to fill whole is better made present in one call than a page at a
// time: on a virtual machine each first touch of a page is a fault that costs about 10 µs under nested
// paging, and asking for the pages together costs about half of that.

#include <cstddef>

namespace cocoa {

// Makes the pages under [start, start + length) present and writable now, where the system can;
// otherwise they come at their first touch as before.
void makePagesPresent(const void* start, std::size_t length);

} // namespace cocoa
