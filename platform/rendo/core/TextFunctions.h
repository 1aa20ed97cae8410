#pragma once

// The framework's text functions. Positions count characters (code points), not bytes, and start
// at 1; searches ignore letter case as the framework's comparison does. A position below 1 or a
// negative count raises OutOfBoundsException; a count past the end takes what is there.
//
// Results are UTF-8 text, except that a string without an encoding (binary data) keeps having none.

#include "platform/rendo/core/String.h"

#include <cstdint>
#include <vector>

namespace rendo {

enum class ComparisonOptions { CaseInsensitive, CaseSensitive };

// -1, 0 or 1. Case-sensitive comparison orders by code point.
int Compare(const String& left, const String& right,
            ComparisonOptions options = ComparisonOptions::CaseInsensitive);
// Mode 0 compares bytes (binary), any other mode ignores case.
int StrComp(const String& left, const String& right, int mode);

// Characters in the text.
std::int64_t Len(const String& text);
// Bytes in the text.
std::int64_t LenB(const String& text);
String Left(const String& text, std::int64_t count);
String Right(const String& text, std::int64_t count);
// From character `start` to the end, or `count` characters from it.
String Mid(const String& text, std::int64_t start);
String Mid(const String& text, std::int64_t start, std::int64_t count);

// The position of the first `find` at or after `start`, ignoring case; 0 when absent or empty.
std::int64_t InStr(const String& source, const String& find);
std::int64_t InStr(std::int64_t start, const String& source, const String& find);
// The first occurrence, or every one from left to right, replaced; letter case ignored.
String Replace(const String& source, const String& find, const String& replacement);
String ReplaceAll(const String& source, const String& find, const String& replacement);

// The fields between delimiters (matched ignoring case). An empty delimiter splits into characters;
// a text without the delimiter is one field, so the empty text is one empty field.
std::vector<String> Split(const String& source, const String& delimiter = " ");
String Join(const std::vector<String>& fields, const String& delimiter = " ");
std::int64_t CountFields(const String& source, const String& delimiter);
// Field `index` (from 1) of Split(source, delimiter); empty when there is no such field.
String NthField(const String& source, const String& delimiter, std::int64_t index);

// Whitespace removed at both ends, the start or the end (Unicode white space).
String Trim(const String& text);
String LTrim(const String& text);
String RTrim(const String& text);

String Uppercase(const String& text);
String Lowercase(const String& text);
// The first letter of every word in title case; the other letters stay as they are.
String Titlecase(const String& text);

// The code point of the first character; 0 for the empty text.
std::int64_t Asc(const String& text);
// The first byte; 0 for the empty text.
std::int64_t AscB(const String& text);
// The character of a code point; InvalidArgumentException for a surrogate or a value out of range.
String Chr(std::int64_t codePoint);
// One byte of binary data (no encoding); InvalidArgumentException outside 0..255.
String ChrB(std::int64_t byte);

} // namespace rendo
