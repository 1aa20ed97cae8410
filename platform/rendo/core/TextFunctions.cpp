#include "platform/rendo/core/TextFunctions.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/Utf8.h"

#include <QChar>

#include <algorithm>
#include <string>

namespace rendo {

namespace {

// A result cut from `source`: binary data stays binary, everything else is UTF-8.
String resultOf(const String& source, std::string bytes) {
    const TextEncoding encoding =
        source.Encoding() == TextEncoding::None ? TextEncoding::None : TextEncoding::UTF8;
    return String(std::move(bytes), encoding);
}

void checkCount(const char* function, std::int64_t count) {
    if (count < 0)
        throw OutOfBoundsException(String(function) + ": the count " + std::to_string(count) +
                                   " is negative.");
}

void checkPosition(const char* function, std::int64_t position) {
    if (position < 1)
        throw OutOfBoundsException(String(function) + ": the position " + std::to_string(position) +
                                   " is before the first character (1).");
}

template <typename Transform> String mapCharacters(const String& text, Transform transform) {
    const utf8::Text source(text);
    const std::string_view view = source.view();
    std::string out;
    out.reserve(view.size());
    char32_t previous = U' ';
    for (std::size_t position = 0; position < view.size();) {
        const char32_t character = utf8::decode(view, position);
        utf8::append(out, utf8::isEscapedByte(character) ? character : transform(character, previous));
        previous = character;
    }
    return resultOf(text, std::move(out));
}

bool isSpace(char32_t character) {
    return !utf8::isEscapedByte(character) && QChar::isSpace(character);
}

bool continuesWord(char32_t character) {
    return !utf8::isEscapedByte(character) &&
           (QChar::isLetterOrNumber(character) || character == U'\'' || character == U'\u2019');
}

enum class Ends { Start = 1, End = 2, Both = 3 };

String trimmed(const String& text, Ends ends) {
    const utf8::Text source(text);
    const std::string_view view = source.view();
    std::size_t begin = 0;
    std::size_t end = view.size();
    if (static_cast<int>(ends) & static_cast<int>(Ends::Start)) {
        for (std::size_t position = 0; position < view.size() && isSpace(utf8::decode(view, position));)
            begin = position;
    }
    if (static_cast<int>(ends) & static_cast<int>(Ends::End)) {
        std::size_t lastEnd = begin;
        for (std::size_t position = begin; position < view.size();) {
            if (!isSpace(utf8::decode(view, position)))
                lastEnd = position;
        }
        end = lastEnd;
    }
    return resultOf(text, std::string(view.substr(begin, end - begin)));
}

String replaced(const String& source, const String& find, const String& replacement, bool all) {
    const utf8::Text text(source);
    const utf8::Text pattern(find);
    const std::string with = replacement.str();
    const std::string_view view = text.view();
    std::string out;
    std::size_t from = 0;
    for (auto match = utf8::find(view, pattern.view()); match.begin != std::string_view::npos;
         match = utf8::find(view, pattern.view(), from)) {
        out.append(view.substr(from, match.begin - from)).append(with);
        from = match.end;
        if (!all)
            break;
    }
    out.append(view.substr(from));
    return resultOf(source, std::move(out));
}

} // namespace

int Compare(const String& left, const String& right, ComparisonOptions options) {
    return utf8::compare(utf8::Text(left).view(), utf8::Text(right).view(),
                         options == ComparisonOptions::CaseSensitive);
}

int StrComp(const String& left, const String& right, int mode) {
    return Compare(left, right,
                   mode == 0 ? ComparisonOptions::CaseSensitive : ComparisonOptions::CaseInsensitive);
}

std::int64_t Len(const String& text) {
    return static_cast<std::int64_t>(utf8::length(utf8::Text(text).view()));
}

std::int64_t LenB(const String& text) {
    return static_cast<std::int64_t>(text.bytes().size());
}

String Left(const String& text, std::int64_t count) {
    checkCount("Left", count);
    const utf8::Text source(text);
    return resultOf(text, std::string(source.view().substr(0, utf8::offsetOf(source.view(), count))));
}

String Right(const String& text, std::int64_t count) {
    checkCount("Right", count);
    const utf8::Text source(text);
    const std::int64_t length = static_cast<std::int64_t>(utf8::length(source.view()));
    return resultOf(text, std::string(source.view().substr(
                              utf8::offsetOf(source.view(), std::max<std::int64_t>(length - count, 0)))));
}

String Mid(const String& text, std::int64_t start) {
    checkPosition("Mid", start);
    const utf8::Text source(text);
    return resultOf(text, std::string(source.view().substr(utf8::offsetOf(source.view(), start - 1))));
}

String Mid(const String& text, std::int64_t start, std::int64_t count) {
    checkPosition("Mid", start);
    checkCount("Mid", count);
    const utf8::Text source(text);
    const std::string_view rest = source.view().substr(utf8::offsetOf(source.view(), start - 1));
    return resultOf(text, std::string(rest.substr(0, utf8::offsetOf(rest, count))));
}

std::int64_t InStr(const String& source, const String& find) {
    return InStr(1, source, find);
}

std::int64_t InStr(std::int64_t start, const String& source, const String& find) {
    checkPosition("InStr", start);
    const utf8::Text text(source);
    const std::size_t from = utf8::offsetOf(text.view(), start - 1);
    const auto match = utf8::find(text.view(), utf8::Text(find).view(), from);
    if (match.begin == std::string_view::npos)
        return 0;
    return static_cast<std::int64_t>(utf8::length(text.view().substr(0, match.begin))) + 1;
}

String Replace(const String& source, const String& find, const String& replacement) {
    return replaced(source, find, replacement, false);
}

String ReplaceAll(const String& source, const String& find, const String& replacement) {
    return replaced(source, find, replacement, true);
}

std::vector<String> Split(const String& source, const String& delimiter) {
    const utf8::Text text(source);
    const std::string_view view = text.view();
    std::vector<String> fields;
    if (delimiter.IsEmpty()) {
        for (std::size_t position = 0, begin = 0; position < view.size(); begin = position) {
            utf8::decode(view, position);
            fields.push_back(resultOf(source, std::string(view.substr(begin, position - begin))));
        }
        return fields;
    }
    const utf8::Text separator(delimiter);
    std::size_t from = 0;
    for (auto match = utf8::find(view, separator.view()); match.begin != std::string_view::npos;
         match = utf8::find(view, separator.view(), from)) {
        fields.push_back(resultOf(source, std::string(view.substr(from, match.begin - from))));
        from = match.end;
    }
    fields.push_back(resultOf(source, std::string(view.substr(from))));
    return fields;
}

String Join(const std::vector<String>& fields, const String& delimiter) {
    String result;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            result += delimiter;
        result += fields[i];
    }
    return result;
}

std::int64_t CountFields(const String& source, const String& delimiter) {
    return static_cast<std::int64_t>(Split(source, delimiter).size());
}

String NthField(const String& source, const String& delimiter, std::int64_t index) {
    if (index < 1)
        return String();
    std::vector<String> fields = Split(source, delimiter);
    return index <= static_cast<std::int64_t>(fields.size()) ? std::move(fields[index - 1]) : String();
}

String Trim(const String& text) {
    return trimmed(text, Ends::Both);
}

String LTrim(const String& text) {
    return trimmed(text, Ends::Start);
}

String RTrim(const String& text) {
    return trimmed(text, Ends::End);
}

String Uppercase(const String& text) {
    return mapCharacters(text, [](char32_t character, char32_t) { return QChar::toUpper(character); });
}

String Lowercase(const String& text) {
    return mapCharacters(text, [](char32_t character, char32_t) { return QChar::toLower(character); });
}

String Titlecase(const String& text) {
    return mapCharacters(text, [](char32_t character, char32_t previous) {
        return continuesWord(previous) ? character : QChar::toTitleCase(character);
    });
}

std::int64_t Asc(const String& text) {
    const utf8::Text source(text);
    if (source.view().empty())
        return 0;
    std::size_t position = 0;
    const char32_t character = utf8::decode(source.view(), position);
    // A byte that is not text answers its own value.
    return utf8::isEscapedByte(character) ? (character & 0xFF) : character;
}

std::int64_t AscB(const String& text) {
    return text.IsEmpty() ? 0 : static_cast<unsigned char>(text.bytes().front());
}

String Chr(std::int64_t codePoint) {
    if (codePoint < 0 || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        throw InvalidArgumentException("Chr: " + std::to_string(codePoint) + " is not a Unicode code point.");
    std::string out;
    utf8::append(out, static_cast<char32_t>(codePoint));
    return String(std::move(out));
}

String ChrB(std::int64_t byte) {
    if (byte < 0 || byte > 255)
        throw InvalidArgumentException("ChrB: " + std::to_string(byte) + " is not a byte value (0 to 255).");
    return String(std::string(1, static_cast<char>(byte)), TextEncoding::None);
}

} // namespace rendo
