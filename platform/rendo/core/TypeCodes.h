#pragma once

// Classic four-character type codes ("TEXT", "fldr") as the framework converts them.

#include "platform/rendo/core/String.h"

#include <cstdint>

namespace rendo {

// The first four bytes of the text as a big-endian 32-bit code: "fldr" is 0x666C6472. A shorter text
// is padded with zero bytes, so "" is 0; bytes after the fourth are ignored.
std::uint32_t StringToOSType(const String& text);

} // namespace rendo
