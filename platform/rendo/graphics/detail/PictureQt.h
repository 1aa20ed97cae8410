#pragma once

// Pictures as Qt images, for platform code.

#include "platform/rendo/graphics/Picture.h"

#include <QImage>

namespace rendo::detail {

// The pixels of the bitmap that suits `scale` pixels per point, with its mask applied; a copy the
// caller may keep.
QImage toQImage(const Picture& picture, double scale = 1);

// A bitmap picture holding a copy of `image`, with an alpha channel when the image has one.
Ref<Picture> pictureFromQImage(const QImage& image);

// A bitmap's own pixels, shared: for code that changes them in place (RGBSurface). Never keep a copy
// of it, which would make the next change detach from the picture's painter.
QImage& bitmapOf(Picture& picture);

// A bitmap's pixels with its mask applied, to draw at once and drop.
QImage drawableImage(const Picture& bitmap);

} // namespace rendo::detail
