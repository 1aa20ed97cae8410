#pragma once

// Text with a native font, colour and paragraph style, for labels and cells that show AppKit text.

#include "platform/objc/ObjC.h"
#include "platform/rendo/core/String.h"

namespace KIVO {

// An autoreleased NSAttributedString of `text` in `font`, with the colour and the paragraph style
// where they are not nil. Nil, after a log line, without a font; nil when a text that is not empty
// gives no characters even as UTF-8 (a text that starts with a zero byte).
id NSAttributedString(const rendo::String& text, id font, id color, id paragraphStyle);

} // namespace KIVO
