#pragma once

// Values as display text: durations, byte counts, dates with their time, type descriptions, lists
// and chains of replacements. Stateless; the captions are read for the user's language.

#include "platform/rendo/core/Date.h"
#include "platform/rendo/core/Pair.h"
#include "platform/rendo/core/String.h"

#include <cstdint>
#include <vector>

namespace KIVO {

// The bits of a duration style. Compact wins over every other bit; without it a style of at most 1
// (as a signed number) is the plain clock, else the first of ClockWithHours, Words and ShortWords
// that is set decides; none of them gives the empty text. Fractions combines with every form.
enum TimeDurationStyle : std::uint64_t {
    kTimeDurationFractions = 1,
    kTimeDurationClockWithHours = 2,
    kTimeDurationWords = 4,
    kTimeDurationCompact = 8,
    kTimeDurationShortWords = 16,
};

// | seconds | style | text                       |
// |---------|-------|----------------------------|
// | 45.5    | 9     | 45.50 s                    |
// | 3725    | 8     | 1:02:05                    |
// | 86400   | 8     | 24:00:00 (days above 24 h) |
// | 93784   | 8     | 1 day, 2:03:04             |
// | -45     | 8     | -45 s (only this form signs)|
// | 125.5   | 1     | 02:05.5                    |
// | 125     | 2     | 00:02:05                   |
// | 3725    | 4     | an hour, 2 mins, 5 seconds |
// | 7500    | 16    | 2 hours & 5mins            |
// | 125     | 16    | 2:05                       |
rendo::String formatTimeDuration(double seconds, std::uint64_t style);

// The system's file-size text of the count ("1 KB"); `unused` is accepted and not read.
rendo::String formatBytes(std::uint64_t count, const rendo::String& unused = "");

// Each pair's Left replaced by its Right everywhere, byte for byte (so letter case counts), in the
// order given: a later pair sees what the earlier ones wrote. NilObjectException for a Nil pair.
rendo::String replaceMultiple(const rendo::String& text, const std::vector<rendo::Ref<rendo::Pair>>& pairs);

// The abbreviated date, " at " in the user's language, the short time. NilObjectException for Nil.
rendo::String abbreviatedDateAndTime(const rendo::Ref<rendo::Date>& date);

// Title case, unless the text starts with an ASCII capital ("PNG image" stays as it is).
rendo::String smartTitleCase(const rendo::String& text);

// "a", "a & b", "a, b & c" with ", " and " & ".
rendo::String smartJoin(const std::vector<rendo::String>& items, const rendo::String& separator,
                        const rendo::String& lastSeparator);

} // namespace KIVO
