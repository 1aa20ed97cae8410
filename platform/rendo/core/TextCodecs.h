#pragma once

// Byte-level encodings of text: hexadecimal, URL components and the MD5 digest.

#include "platform/rendo/core/String.h"

namespace rendo {

// Two upper-case hexadecimal digits per stored byte, optionally separated by blanks.
String EncodeHex(const String& data, bool separateBytes = false);
// The bytes written as hexadecimal digits (blanks between them allowed), as binary data without an
// encoding. Another character or an odd digit count raises InvalidArgumentException.
String DecodeHex(const String& hex);

// Percent-encodes the UTF-8 text, leaving only A-Z, a-z, 0-9 and "-._~" as they are, so the result
// can stand in any part of a URL.
String EncodeURLComponent(const String& text);
// Reverses it; "+" stays "+". A "%" not followed by two hexadecimal digits raises
// InvalidArgumentException.
String DecodeURLComponent(const String& text);

// The 16 bytes of the MD5 digest of the stored bytes, as binary data; EncodeHex makes them readable.
String MD5(const String& data);

} // namespace rendo
