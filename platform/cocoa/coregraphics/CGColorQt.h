#pragma once

// Colours between CoreGraphics and Qt, for the stand-ins that paint with Qt.

#include "platform/cocoa/coregraphics/CGBase.h"

#include <QColor>

namespace cocoa {

// The colour as Qt paints it: grey and CMYK become RGB, components are clamped to 0...1. A NULL
// colour is transparent black.
QColor toQColor(CGColorRef color);

// A new sRGB colour, owned by the caller.
CGColorRef makeCGColor(const QColor& color);

} // namespace cocoa
