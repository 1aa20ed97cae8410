#pragma once

// Bit tests on flag words (style masks, collection behaviours, option sets).

#include <cstdint>

namespace KIVO {

// Whether every bit of `mask` is set in `value`.
constexpr bool hasBitSet(std::uint64_t value, std::uint64_t mask) {
    return (value & mask) == mask;
}

// `value` with the bits of `mask` set, or cleared. Clearing changes the value only when every bit of
// the mask is set in it: setBit(5, 6, false) is 5, not 1.
constexpr std::uint64_t setBit(std::uint64_t value, std::uint64_t mask, bool on) {
    if (on)
        return value | mask;
    return hasBitSet(value, mask) ? value ^ mask : value;
}

} // namespace KIVO
