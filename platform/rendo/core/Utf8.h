#pragma once

// Character-level helpers behind the text functions; internal to the framework.
//
// Bytes that do not form valid UTF-8 decode to the code points U+DC80..U+DCFF, one per byte (lone
// surrogates, which valid UTF-8 never holds), and encode back to the same byte, so binary data and
// text in an undeclared encoding pass through every text operation unchanged.

#include "platform/rendo/core/String.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace rendo::utf8 {

// Decodes the character at `position` and moves `position` past it.
char32_t decode(std::string_view text, std::size_t& position);
void append(std::string& out, char32_t character);
bool isEscapedByte(char32_t character);

// Characters in the text.
std::size_t length(std::string_view text);
// The byte offset of the character at `index` (0-based); the text's size when it has fewer.
std::size_t offsetOf(std::string_view text, std::size_t index);

char32_t foldCase(char32_t character);
// -1, 0 or 1, comparing character by character after folding case; case-sensitive compares bytes.
int compare(std::string_view left, std::string_view right, bool caseSensitive);
std::size_t foldedHash(std::string_view text);

struct Match {
    std::size_t begin;
    std::size_t end;
};
// The first occurrence of `needle` at or after byte `from`, ignoring case; begin is npos when none.
// An empty needle is never found.
Match find(std::string_view haystack, std::string_view needle, std::size_t from = 0);

// A String's text as UTF-8, converted only when it is stored in another encoding.
class Text {
public:
    explicit Text(const String& text);
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    std::string_view view() const { return m_view; }

private:
    std::string m_converted;
    std::string_view m_view;
};

// Converts between the stored bytes of an encoding and UTF-8.
std::string toUtf8(std::string_view bytes, TextEncoding encoding);
std::string fromUtf8(std::string_view text, TextEncoding encoding);
// Whether bytes in `encoding` are already UTF-8 text (with escapes for invalid bytes).
bool readsAsUtf8(TextEncoding encoding);

} // namespace rendo::utf8
