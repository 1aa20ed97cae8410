#pragma once

// Images between CoreGraphics and Qt, for the stand-ins that decode, snapshot or paint images.

#include "platform/cocoa/coregraphics/CGBase.h"

#include <QImage>

namespace cocoa {

// A new image (owned by the caller) holding a copy of `image`'s pixels, described by the layout of
// its format (formats CoreGraphics has no layout for are converted to 32-bit ARGB first); NULL for a
// null image.
CGImageRef makeCGImage(const QImage& image);

// The image's pixels as Qt paints them; a null QImage for NULL.
QImage toQImage(CGImageRef image);

} // namespace cocoa
