#include "platform/rendo/core/String.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/Utf8.h"

namespace rendo {

String::String(const char* text)
    : m_bytes(text ? text : "") {}

String::String(std::string text)
    : m_bytes(std::move(text)) {}

String::String(std::string_view text)
    : m_bytes(text) {}

String::String(std::string bytes, TextEncoding encoding)
    : m_bytes(std::move(bytes))
    , m_encoding(encoding) {}

std::string String::str() const {
    return utf8::readsAsUtf8(m_encoding) ? m_bytes : utf8::toUtf8(m_bytes, m_encoding);
}

std::size_t String::hash() const {
    return utf8::foldedHash(utf8::Text(*this).view());
}

String& String::operator+=(const String& other) {
    if (other.IsEmpty())
        return *this;
    if (IsEmpty()) {
        *this = other;
    } else if (m_encoding == other.m_encoding) {
        m_bytes += other.m_bytes;
    } else {
        // Mixed encodings meet in UTF-8, as the framework's concatenation does.
        m_bytes = str() + other.str();
        m_encoding = TextEncoding::UTF8;
    }
    return *this;
}

bool operator==(const String& left, const String& right) {
    return utf8::compare(utf8::Text(left).view(), utf8::Text(right).view(), false) == 0;
}

std::weak_ordering operator<=>(const String& left, const String& right) {
    const int order = utf8::compare(utf8::Text(left).view(), utf8::Text(right).view(), false);
    return order < 0 ? std::weak_ordering::less
                     : (order > 0 ? std::weak_ordering::greater : std::weak_ordering::equivalent);
}

String ConvertEncoding(const String& text, TextEncoding encoding) {
    if (encoding == TextEncoding::None)
        throw InvalidArgumentException("ConvertEncoding: the target encoding is None; use DefineEncoding to "
                                       "drop a string's encoding.");
    return String(utf8::fromUtf8(utf8::Text(text).view(), encoding), encoding);
}

String DefineEncoding(const String& text, TextEncoding encoding) {
    return String(text.bytes(), encoding);
}

std::u16string ToUTF16(const String& text) {
    const std::string bytes = utf8::fromUtf8(utf8::Text(text).view(), Encodings::UTF16);
    std::u16string units(bytes.size() / 2, u'\0');
    bytes.copy(reinterpret_cast<char*>(units.data()), units.size() * 2);
    return units;
}

String FromUTF16(std::u16string_view text) {
    const std::string_view bytes(reinterpret_cast<const char*>(text.data()), text.size() * 2);
    return String(utf8::toUtf8(bytes, Encodings::UTF16), TextEncoding::UTF8);
}

String InternetName(TextEncoding encoding) {
    switch (encoding) {
    case TextEncoding::UTF8:
        return "UTF-8";
    case TextEncoding::UTF16LE:
        return "UTF-16LE";
    case TextEncoding::UTF16BE:
        return "UTF-16BE";
    case TextEncoding::ASCII:
        return "US-ASCII";
    case TextEncoding::ISOLatin1:
        return "ISO-8859-1";
    case TextEncoding::None:
        break;
    }
    return "";
}

} // namespace rendo
