#pragma once

// The framework's system colours that code draws with, read when asked from the palette of the
// appearance it draws in.

#include "platform/rendo/core/Color.h"

namespace rendo {

// The colour the desktop marks selected text and items with, opaque.
Color HighlightColor();

} // namespace rendo
