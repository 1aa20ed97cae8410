#pragma once

// A cached send's loop, and a virtual call's, at several places in the code: the program's own loops
// are not aligned, and a loop a few instructions long runs at a speed that depends on where it falls
// in the processor's 64-byte fetch lines. Each placement's loop begins a further 4 bytes into a line.

#include "bench/RuntimeObjects.h"

#include <array>
#include <cstdint>

namespace bench {

inline constexpr std::size_t kPlacements = 16;

// Makes `calls` sends of `selector` (a method that adds 1 to its argument) to `receiver`, each with
// the last one's answer, and answers the last.
using SendRound = std::int64_t (*)(id receiver, SEL selector, std::int64_t calls);
// The same with `counter->add`.
using VirtualRound = std::int64_t (*)(Counter* counter, std::int64_t calls);

// The rounds at each placement, the first beginning a line.
const std::array<SendRound, kPlacements>& sendRoundsAtPlacements();
const std::array<VirtualRound, kPlacements>& virtualRoundsAtPlacements();

} // namespace bench
