#pragma once

#include "platform/cocoa/coregraphics/CGBase.h"

#include <QImage>

namespace cocoa::cg {

// How an image describes its pixels to callers.
struct ImageLayout {
    std::size_t bitsPerComponent = 8;
    std::size_t bitsPerPixel = 32;
    std::size_t bytesPerRow = 0;
    CGBitmapInfo bitmapInfo = 0;
    CGColorSpaceRef space = nullptr; // retained by the image; NULL for alpha only
};

// A new image owning `pixels` (which must not be shared with a painter).
CGImageRef newImage(QImage pixels, const ImageLayout& layout);

} // namespace cocoa::cg
