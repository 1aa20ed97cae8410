#pragma once

// Makes every framework list box view non-opaque, so AppKit draws what lies behind it. Changes the
// class for the rest of the process; calling `hack` again installs the same method again.

#include "platform/objc/ObjC.h"

namespace RendoListBoxHacker {

// Replaces "isOpaque" of RDOListboxView with `isOpaque`.
void hack();
// Always NO.
BOOL isOpaque(std::int64_t self, SEL selector);

} // namespace RendoListBoxHacker
