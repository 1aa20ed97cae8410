#include "platform/rendo/core/Utf8.h"

#include "platform/cocoa/foundation/KeyedHash.h"

#include <QChar>

namespace rendo::utf8 {

namespace {

constexpr char32_t kEscapeBase = 0xDC00;
constexpr char32_t kReplacement = 0xFFFD;

char32_t escape(unsigned char byte, std::size_t& position) {
    ++position;
    return kEscapeBase | byte;
}

char32_t foldAscii(unsigned char byte) {
    return byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte;
}

// The accepted range of the first continuation byte after each lead byte rules out overlong forms,
// surrogates and code points above U+10FFFF.
struct LeadByte {
    int continuations;
    char32_t bits;
    int low;
    int high;
};

bool classify(unsigned char lead, LeadByte& result) {
    if (lead >= 0xC2 && lead <= 0xDF)
        result = { 1, lead & 0x1Fu, 0x80, 0xBF };
    else if (lead >= 0xE0 && lead <= 0xEF)
        result = { 2, lead & 0x0Fu, lead == 0xE0 ? 0xA0 : 0x80, lead == 0xED ? 0x9F : 0xBF };
    else if (lead >= 0xF0 && lead <= 0xF4)
        result = { 3, lead & 0x07u, lead == 0xF0 ? 0x90 : 0x80, lead == 0xF4 ? 0x8F : 0xBF };
    else
        return false;
    return true;
}

void appendUtf16(std::string& out, char16_t unit, bool bigEndian) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

std::string utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    auto unitAt = [&](std::size_t i) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        return static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    };
    std::string out;
    std::size_t i = 0;
    for (; i + 1 < bytes.size(); i += 2) {
        const char16_t unit = unitAt(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 3 < bytes.size()) {
            const char16_t next = unitAt(i + 2);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                append(out, 0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                i += 2;
                continue;
            }
        }
        append(out, unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : unit);
    }
    if (i < bytes.size()) // a dangling odd byte is kept as itself
        append(out, kEscapeBase | static_cast<unsigned char>(bytes[i]));
    return out;
}

std::string utf8ToUtf16(std::string_view text, bool bigEndian) {
    std::string out;
    for (std::size_t position = 0; position < text.size();) {
        char32_t character = decode(text, position);
        if (isEscapedByte(character))
            character = kReplacement;
        if (character >= 0x10000) {
            character -= 0x10000;
            appendUtf16(out, static_cast<char16_t>(0xD800 + (character >> 10)), bigEndian);
            appendUtf16(out, static_cast<char16_t>(0xDC00 + (character & 0x3FF)), bigEndian);
        } else {
            appendUtf16(out, static_cast<char16_t>(character), bigEndian);
        }
    }
    return out;
}

// ASCII and ISO Latin 1 keep what fits in one byte below `limit`; an escaped byte is raw data and
// stays itself in Latin 1.
std::string utf8ToSingleByte(std::string_view text, char32_t limit) {
    std::string out;
    for (std::size_t position = 0; position < text.size();) {
        const char32_t character = decode(text, position);
        if (character < limit)
            out += static_cast<char>(character);
        else if (isEscapedByte(character) && limit > 0x80)
            out += static_cast<char>(character & 0xFF);
        else
            out += '?';
    }
    return out;
}

} // namespace

char32_t decode(std::string_view text, std::size_t& position) {
    const auto lead = static_cast<unsigned char>(text[position]);
    if (lead < 0x80) {
        ++position;
        return lead;
    }
    LeadByte form;
    if (!classify(lead, form) || position + form.continuations >= text.size())
        return escape(lead, position);
    char32_t value = form.bits;
    for (int i = 1; i <= form.continuations; ++i) {
        const auto next = static_cast<unsigned char>(text[position + i]);
        const int low = i == 1 ? form.low : 0x80;
        const int high = i == 1 ? form.high : 0xBF;
        if (next < low || next > high)
            return escape(lead, position);
        value = (value << 6) | (next & 0x3Fu);
    }
    position += form.continuations + 1;
    return value;
}

void append(std::string& out, char32_t character) {
    if (isEscapedByte(character)) {
        out += static_cast<char>(character & 0xFF);
        return;
    }
    if ((character >= 0xD800 && character <= 0xDFFF) || character > 0x10FFFF)
        character = kReplacement;
    if (character < 0x80) {
        out += static_cast<char>(character);
    } else if (character < 0x800) {
        out += static_cast<char>(0xC0 | (character >> 6));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else if (character < 0x10000) {
        out += static_cast<char>(0xE0 | (character >> 12));
        out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (character >> 18));
        out += static_cast<char>(0x80 | ((character >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    }
}

bool isEscapedByte(char32_t character) {
    return character >= kEscapeBase + 0x80 && character <= kEscapeBase + 0xFF;
}

std::size_t length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t position = 0; position < text.size(); ++count)
        decode(text, position);
    return count;
}

std::size_t offsetOf(std::string_view text, std::size_t index) {
    std::size_t position = 0;
    for (; index > 0 && position < text.size(); --index)
        decode(text, position);
    return position;
}

char32_t foldCase(char32_t character) {
    if (character < 0x80)
        return foldAscii(static_cast<unsigned char>(character));
    if (isEscapedByte(character))
        return character;
    return QChar::toCaseFolded(character);
}

int compare(std::string_view left, std::string_view right, bool caseSensitive) {
    if (caseSensitive) {
        const int order = left.compare(right);
        return (order > 0) - (order < 0);
    }
    std::size_t i = 0, j = 0;
    while (i < left.size() && j < right.size()) {
        const auto a = static_cast<unsigned char>(left[i]);
        const auto b = static_cast<unsigned char>(right[j]);
        char32_t foldedA, foldedB;
        if (a < 0x80 && b < 0x80) { // the common all-ASCII case needs no decoding
            foldedA = foldAscii(a);
            foldedB = foldAscii(b);
            ++i;
            ++j;
        } else {
            foldedA = foldCase(decode(left, i));
            foldedB = foldCase(decode(right, j));
        }
        if (foldedA != foldedB)
            return foldedA < foldedB ? -1 : 1;
    }
    return (i < left.size()) - (j < right.size());
}

// Keyed, as Dictionaries hold names read from outside (ParseJSON's objects).
std::size_t foldedHash(std::string_view text) {
    cocoa::KeyedHash hash;
    for (std::size_t position = 0; position < text.size();) {
        const auto byte = static_cast<unsigned char>(text[position]);
        if (byte < 0x80) {
            hash.add(foldAscii(byte));
            ++position;
        } else {
            hash.add(foldCase(decode(text, position)));
        }
    }
    return static_cast<std::size_t>(hash.value());
}

Match find(std::string_view haystack, std::string_view needle, std::size_t from) {
    constexpr Match none { std::string_view::npos, std::string_view::npos };
    if (needle.empty())
        return none;
    std::u32string pattern;
    for (std::size_t position = 0; position < needle.size();)
        pattern += foldCase(decode(needle, position));
    for (std::size_t start = from; start < haystack.size(); decode(haystack, start)) {
        std::size_t position = start;
        std::size_t matched = 0;
        while (matched < pattern.size() && position < haystack.size() &&
               foldCase(decode(haystack, position)) == pattern[matched])
            ++matched;
        if (matched == pattern.size())
            return { start, position };
    }
    return none;
}

Text::Text(const String& text) {
    if (readsAsUtf8(text.Encoding())) {
        m_view = text.bytes();
    } else {
        m_converted = toUtf8(text.bytes(), text.Encoding());
        m_view = m_converted;
    }
}

bool readsAsUtf8(TextEncoding encoding) {
    return encoding == TextEncoding::None || encoding == TextEncoding::UTF8 ||
           encoding == TextEncoding::ASCII;
}

std::string toUtf8(std::string_view bytes, TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::UTF16LE:
    case TextEncoding::UTF16BE:
        return utf16ToUtf8(bytes, encoding == TextEncoding::UTF16BE);
    case TextEncoding::ISOLatin1: {
        std::string out;
        for (char byte : bytes)
            append(out, static_cast<unsigned char>(byte));
        return out;
    }
    case TextEncoding::None:
    case TextEncoding::UTF8:
    case TextEncoding::ASCII:
        break;
    }
    return std::string(bytes);
}

std::string fromUtf8(std::string_view text, TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::UTF16LE:
    case TextEncoding::UTF16BE:
        return utf8ToUtf16(text, encoding == TextEncoding::UTF16BE);
    case TextEncoding::ASCII:
        return utf8ToSingleByte(text, 0x80);
    case TextEncoding::ISOLatin1:
        return utf8ToSingleByte(text, 0x100);
    case TextEncoding::None:
    case TextEncoding::UTF8:
        break;
    }
    return std::string(text);
}

} // namespace rendo::utf8
