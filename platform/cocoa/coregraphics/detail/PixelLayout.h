#pragma once

// The memory layout of a bitmap context's pixels, derived from its colour space model, bits per
// component and bitmap info, and the conversions between that layout and the QImage that Qt paints
// on. Layouts that some QImage format has byte for byte are painted in place; the others (big-endian
// 16-bit and float components, alpha first in memory order, grey with alpha, CMYK) are painted on a
// working image and converted after every drawing operation.

#include "platform/cocoa/coregraphics/CGBase.h"

#include <QImage>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace cocoa::cg {

// A component in 0...1 as an 8-bit channel value, rounded; values outside the range are clamped.
inline int to8(double value) {
    return static_cast<int>(std::clamp(value, 0.0, 1.0) * 255 + 0.5);
}

enum class Channel { Red, Green, Blue, Alpha, Skip, Gray, Cyan, Magenta, Yellow, Black };

struct PixelLayout {
    CGColorSpaceModel model = kCGColorSpaceModelUnknown; // unknown: alpha only, no colour space
    std::size_t bitsPerComponent = 0;
    std::size_t bitsPerPixel = 0;
    CGBitmapInfo bitmapInfo = 0;
    bool floatComponents = false;
    bool bigEndian = false;
    std::vector<Channel> channels; // in memory order
    // The QImage format with exactly this layout, when there is one.
    std::optional<QImage::Format> direct;

    std::size_t bytesPerPixel() const { return bitsPerPixel / 8; }
    // The format painted on when no QImage format matches.
    QImage::Format workingFormat() const;
};

// The layout of a supported combination, or why it is not supported (CoreGraphics' own wording).
struct LayoutResult {
    std::optional<PixelLayout> layout;
    std::string error;
};
LayoutResult bitmapLayout(CGColorSpaceModel model, std::size_t components, std::size_t bitsPerComponent,
                          CGBitmapInfo bitmapInfo);

// Converts between `bytes` (in `layout`, rows `bytesPerRow` apart) and `image` (in the layout's working
// format, the same size).
void unpackPixels(const PixelLayout& layout, const unsigned char* bytes, std::size_t bytesPerRow,
                  QImage& image);
void packPixels(const PixelLayout& layout, const QImage& image, unsigned char* bytes,
                std::size_t bytesPerRow);

} // namespace cocoa::cg
