#pragma once

// Foundation's basic constants and the comparison result every `compare:` answers.

#include "platform/objc/Types.h"

#include <limits>

using unichar = unsigned short; // one UTF-16 code unit

enum NSComparisonResult : NSInteger {
    NSOrderedAscending = -1,
    NSOrderedSame = 0,
    NSOrderedDescending = 1,
};

inline constexpr NSInteger NSIntegerMax = std::numeric_limits<NSInteger>::max();
inline constexpr NSInteger NSIntegerMin = std::numeric_limits<NSInteger>::min();
inline constexpr NSUInteger NSUIntegerMax = std::numeric_limits<NSUInteger>::max();

// Typed as the indexes and locations it is compared with, so comparisons stay free of sign warnings;
// its value is NSIntegerMax, as Foundation's.
inline constexpr NSUInteger NSNotFound = static_cast<NSUInteger>(NSIntegerMax);
