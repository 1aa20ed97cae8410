#pragma once

// Colours between NSColor and the editor's QColor.

#include "platform/objc/Types.h"

#include <QColor>

namespace cocoa::appkit {

// NSInvalidArgumentException for an object that is no component colour.
QColor qColorOf(id color);
// A new autoreleased sRGB NSColor.
id colorOf(const QColor& color);

} // namespace cocoa::appkit
