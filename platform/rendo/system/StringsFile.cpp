#include "platform/rendo/system/StringsFile.h"

#include "platform/rendo/core/Utf8.h"

#include <cctype>
#include <charconv>
#include <stdexcept>

namespace rendo::detail {

namespace {

class ParseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string decodeText(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE"))
        return utf8::toUtf8(bytes.substr(2), TextEncoding::UTF16LE);
    if (bytes.starts_with("\xFE\xFF"))
        return utf8::toUtf8(bytes.substr(2), TextEncoding::UTF16BE);
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    return std::string(bytes);
}

class Reader {
public:
    explicit Reader(std::string_view text)
        : m_text(text) {}

    // Reads entries into `table` until the end or the first error.
    void readInto(StringsTable& table) {
        try {
            while (skipBlanks()) {
                std::string key = quoted();
                expect('=');
                std::string value = quoted();
                expect(';');
                table.entries.insert_or_assign(std::move(key), std::move(value));
            }
        } catch (const ParseError& error) {
            table.error = "line " + std::to_string(m_line) + ": " + error.what();
        }
    }

private:
    // Skips white space and comments; answers whether text is left.
    bool skipBlanks() {
        while (m_position < m_text.size()) {
            const char c = m_text[m_position];
            if (c == '\n')
                ++m_line;
            if (std::isspace(static_cast<unsigned char>(c)))
                ++m_position;
            else if (m_text.substr(m_position).starts_with("//"))
                m_position = std::min(m_text.find('\n', m_position), m_text.size());
            else if (m_text.substr(m_position).starts_with("/*"))
                skipBlockComment();
            else
                return true;
        }
        return false;
    }

    void skipBlockComment() {
        const auto end = m_text.find("*/", m_position + 2);
        if (end == std::string_view::npos)
            throw ParseError("a comment is not closed");
        for (auto i = m_position; i < end; ++i)
            m_line += m_text[i] == '\n';
        m_position = end + 2;
    }

    void expect(char wanted) {
        if (!skipBlanks() || m_text[m_position] != wanted)
            throw ParseError(std::string("expected \"") + wanted + "\"");
        ++m_position;
    }

    std::string quoted() {
        if (!skipBlanks() || m_text[m_position] != '"')
            throw ParseError("expected a quoted string");
        std::string result;
        for (++m_position; m_position < m_text.size(); ++m_position) {
            const char c = m_text[m_position];
            if (c == '"') {
                ++m_position;
                return result;
            }
            if (c == '\n')
                ++m_line;
            if (c == '\\')
                escape(result);
            else
                result += c;
        }
        throw ParseError("a string is not closed");
    }

    // Appends the character escaped at m_position (the backslash) and leaves m_position on its last
    // character.
    void escape(std::string& result) {
        if (++m_position >= m_text.size())
            throw ParseError("a string is not closed");
        switch (const char c = m_text[m_position]) {
        case 'n':
            result += '\n';
            break;
        case 'r':
            result += '\r';
            break;
        case 't':
            result += '\t';
            break;
        case 'U':
        case 'u':
            utf8::append(result, escapedCharacter());
            break;
        default:
            result += c;
        }
    }

    // A character beyond the first plane is written as two escapes, a UTF-16 surrogate pair.
    char32_t escapedCharacter() {
        const char32_t first = hexCharacter();
        const bool high = first >= 0xD800 && first < 0xDC00;
        const auto next = m_text.substr(m_position + 1, 2);
        if (high && (next == "\\U" || next == "\\u")) {
            m_position += 2;
            const char32_t second = hexCharacter();
            if (second >= 0xDC00 && second < 0xE000)
                return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
        }
        if (first >= 0xD800 && first < 0xE000)
            throw ParseError("\\U names half of a surrogate pair");
        return first;
    }

    char32_t hexCharacter() {
        const auto digits = m_text.substr(m_position + 1, 4);
        unsigned value = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
        if (digits.size() != 4 || error != std::errc() || end != digits.data() + 4)
            throw ParseError("\\U needs four hexadecimal digits");
        m_position += 4;
        return value;
    }

    std::string_view m_text;
    std::size_t m_position { 0 };
    int m_line { 1 };
};

} // namespace

StringsTable parseStrings(std::string_view bytes) {
    const std::string text = decodeText(bytes);
    StringsTable table;
    Reader(text).readInto(table);
    return table;
}

} // namespace rendo::detail
