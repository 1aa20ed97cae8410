#pragma once

// Numbers to text and back: Str, Val, CDbl and Format with a pattern.

#include "platform/rendo/core/String.h"

#include <concepts>
#include <cstdint>

namespace rendo {

// The shortest decimal form that reads back as the same value ("0.1", "1e+20"); "NaN", "Infinity".
String Str(double value);
String Str(float value);
String Str(std::int64_t value);
String Str(std::uint64_t value);
// "True" or "False".
String Str(bool value);
template <std::integral T> String Str(T value) {
    if constexpr (std::is_signed_v<T>)
        return Str(static_cast<std::int64_t>(value));
    else
        return Str(static_cast<std::uint64_t>(value));
}

// The number at the start of the text, after leading blanks: a decimal number with an optional sign,
// fraction and exponent, or "&h" hexadecimal, "&o" octal, "&b" binary digits. What follows the
// number is ignored; text that does not start with a number gives 0. The decimal point is always ".".
double Val(const String& text);
// As Val, reading the current locale's decimal and group separators.
double CDbl(const String& text);

// The value written by a pattern:
//
// | character    | meaning                                                                      |
// |--------------|------------------------------------------------------------------------------|
// | 0            | a digit, always shown                                                        |
// | #            | a digit, shown only where the value has one ("#" alone writes nothing for 0) |
// | .            | the decimal point; the value is rounded half away from zero to the places    |
// |              | that follow, "0" places always shown, "#" places only when not zero          |
// | ,            | after a digit of the integer part: groups the integer part in thousands      |
// | %            | multiplies the value by 100 and writes "%"                                   |
// | -            | writes "-" for a negative value                                              |
// | +            | writes "+" or "-"                                                            |
// | \c, "..."    | literal text                                                                 |
// | ;            | separates the sections for positive;negative;zero values; an empty section  |
// |              | leaves its values to the first                                               |
//
// Integer digits beyond the placeholders are all shown. Without a sign character a negative value is
// written as its magnitude. Other characters are written as they are; those that stand between digit
// placeholders are written after the number. Separators are "," and "." whatever the locale, so the
// text reads the same in reports and logs. An empty pattern gives Str(value).
String Format(double value, const String& pattern);

} // namespace rendo
