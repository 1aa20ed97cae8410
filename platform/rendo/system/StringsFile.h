#pragma once

// Internal to platform/rendo/system: reading a "Localizable.strings" table, lines of
// `"key" = "value";` with /* */ and // comments, in UTF-8 or in UTF-16 with a byte-order mark.
// Strings take the escapes \" \\ \n \r \t and \Uxxxx (four hexadecimal digits).

#include <string>
#include <string_view>
#include <unordered_map>

namespace rendo::detail {

struct StringsTable {
    std::unordered_map<std::string, std::string> entries;
    // Empty when the whole text was read; otherwise what stopped the reading, with its line. The
    // entries before that point are kept.
    std::string error;
};

StringsTable parseStrings(std::string_view bytes);

} // namespace rendo::detail
