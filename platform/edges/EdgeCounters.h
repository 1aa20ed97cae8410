#pragma once

// Edge coverage for the project's own fuzzer (fuzz/EdgeFuzzMain.cpp). The sanitizer build compiles
// the libraries with GCC's `-fsanitize-coverage=trace-pc`, which calls `__sanitizer_cov_trace_pc` at
// the start of every basic block; this library answers the call. Outside a fuzzing run no counters
// are set and the call returns at once, so the tests run on the same libraries the fuzzer explores.

#include <cstddef>
#include <cstdint>

namespace kivo::fuzz {

// Counts each edge taken (from one block to the next, hashed) into `counters`, `size` a power of two;
// null stops counting. Counts from several threads may race: a lost count costs at most an input
// that is not kept.
void setEdgeCounters(std::uint8_t* counters, std::size_t size);

} // namespace kivo::fuzz
