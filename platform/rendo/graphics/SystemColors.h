#pragma once

// The framework's system colours that code draws with, read from the desktop's palette when asked.

#include "platform/rendo/core/Color.h"

namespace rendo {

// The colour the desktop marks selected text and items with, opaque.
Color HighlightColor();

} // namespace rendo
