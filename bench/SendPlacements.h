#pragma once

// A cached send's loop at several places in the code: the program's own sends are not aligned, and a
// loop a few instructions long runs at a speed that depends on where it falls in the processor's
// 64-byte fetch lines. Each round's loop begins a further 4 bytes into a line.

#include "platform/objc/ObjC.h"

#include <array>
#include <cstdint>

namespace bench {

inline constexpr std::size_t kSendPlacements = 16;

// Makes `calls` sends of `selector` (a method that adds 1 to its argument) to `receiver`, each with
// the last one's answer, and answers the last.
using SendRound = std::int64_t (*)(id receiver, SEL selector, std::int64_t calls);

// The round at each placement, the first beginning a line.
const std::array<SendRound, kSendPlacements>& sendRoundsAtPlacements();

} // namespace bench
