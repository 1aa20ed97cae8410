#pragma once

// Bit tests on flag words (style masks, collection behaviours, option sets).

#include <cstdint>

namespace KIVO {

// Whether every bit of `mask` is set in `value`.
constexpr bool hasBitSet(std::uint64_t value, std::uint64_t mask) {
    return (value & mask) == mask;
}

} // namespace KIVO
