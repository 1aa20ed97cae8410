#pragma once

// The framework's Runtime object: what the running program holds.

#include <cstdint>

namespace rendo::Runtime {

// The bytes of memory the process holds now (its resident set, from /proc/self/statm); 0 when the
// system does not say.
std::uint64_t MemoryUsed();
// How many framework objects are alive now.
std::int64_t ObjectCount();

} // namespace rendo::Runtime
