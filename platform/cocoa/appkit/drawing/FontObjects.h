#pragma once

// What the drawing stand-ins ask of NSFont and NSFontDescriptor objects without a message send.

#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"

#include <QFont>

namespace cocoa::drawing {

bool isFont(id object);
// A new autoreleased NSFont of `font` at `points`.
id newFont(const QFont& font, CGFloat points);
QFont qFontOf(id font);
CGFloat pointSizeOf(id font);
// The font attributed text takes when it names none: the system font at 12 points.
id defaultTextFont();

bool isFontDescriptor(id object);
id newFontDescriptor(const QFont& font, CGFloat points);
QFont qFontOfDescriptor(id descriptor);
CGFloat pointSizeOfDescriptor(id descriptor);

} // namespace cocoa::drawing
