#pragma once

// The framework's text value. A String is a run of bytes tagged with the encoding they are in;
// ordinary text is UTF-8, binary data read from a file or memory block has no encoding (None) until
// the caller defines one. Text operations read every string as characters (Unicode code points), so
// a UTF-16 string and a UTF-8 string of the same characters are equal.
//
// Equality and ordering ignore letter case, as the framework's comparison does (Unicode simple case
// folding, one code point to one), and the hash agrees with them. Bytes that are not valid in the
// string's encoding count as characters of their own and survive every operation unchanged.

#include <bit>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace rendo {

enum class TextEncoding : std::uint8_t { None, UTF8, UTF16LE, UTF16BE, ASCII, ISOLatin1 };

namespace Encodings {
inline constexpr TextEncoding UTF8 = TextEncoding::UTF8;
inline constexpr TextEncoding UTF16LE = TextEncoding::UTF16LE;
inline constexpr TextEncoding UTF16BE = TextEncoding::UTF16BE;
// UTF-16 in the machine's byte order, without a byte-order mark.
inline constexpr TextEncoding UTF16 = std::endian::native == std::endian::big ? UTF16BE : UTF16LE;
inline constexpr TextEncoding ASCII = TextEncoding::ASCII;
inline constexpr TextEncoding ISOLatin1 = TextEncoding::ISOLatin1;
} // namespace Encodings

class String {
public:
    String() = default;
    String(const char* text);
    String(std::string text);
    String(std::string_view text);
    String(std::string bytes, TextEncoding encoding);

    // The bytes as stored, in Encoding().
    const std::string& bytes() const { return m_bytes; }
    // The text as UTF-8, converted when the string is in another encoding.
    std::string str() const;
    TextEncoding Encoding() const { return m_encoding; }
    bool IsEmpty() const { return m_bytes.empty(); }
    std::size_t hash() const;

    String& operator+=(const String& other);
    friend String operator+(String left, const String& right) { return left += right; }

    friend bool operator==(const String& left, const String& right);
    friend std::weak_ordering operator<=>(const String& left, const String& right);

private:
    std::string m_bytes;
    TextEncoding m_encoding { TextEncoding::UTF8 };
};

// The platform's line ending.
inline String EndOfLine() {
    return "\n";
}

// The same characters in another encoding. Characters the target cannot hold become "?".
String ConvertEncoding(const String& text, TextEncoding encoding);
// The same bytes, declared to be in `encoding`.
String DefineEncoding(const String& text, TextEncoding encoding);
std::u16string ToUTF16(const String& text);
String FromUTF16(std::u16string_view text);
// The IANA name of the encoding ("UTF-8"); empty for None.
String InternetName(TextEncoding encoding);

} // namespace rendo

template <> struct std::hash<rendo::String> {
    std::size_t operator()(const rendo::String& text) const noexcept { return text.hash(); }
};
