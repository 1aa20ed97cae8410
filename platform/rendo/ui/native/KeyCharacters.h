#pragma once

// Keys as the framework's KeyDown and KeyUp name them: AppKit's characters, with the keys that type
// none given the framework's control characters (arrows 28 to 31, Home 1, End 4, Page Up 11,
// Page Down 12, Backspace 8, forward Delete 127).

#include "platform/rendo/core/String.h"

#include <string>

namespace rendo::native {

String frameworkKey(const std::string& characters);

} // namespace rendo::native
