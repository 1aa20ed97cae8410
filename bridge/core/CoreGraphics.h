#pragma once

// The CoreGraphics bridge module: bitmap contexts matched to a colour space, colours from framework
// colours, affine transforms, saving the graphics state, the context behind a framework Graphics, the
// lossy-format test and the closest image of an image source. CoreGraphics objects made here belong
// to the caller.

#include "bridge/core/Geometry.h"
#include "platform/cocoa/CoreGraphics.h"
#include "platform/cocoa/imageio/ImageIO.h"
#include "platform/rendo/core/Color.h"
#include "platform/rendo/graphics/Graphics.h"

#include <cstdint>

namespace CoreGraphics {

using CGAffineTransform = ::CGAffineTransform;
using CGImageAlphaInfo = std::int64_t;

// A new bitmap context whose pixels CoreGraphics allocates, laid out for the colour space:
//
// | model      | hasAlpha | bitmap info                | bytes per pixel (8 bits per component) |
// |------------|----------|----------------------------|----------------------------------------|
// | monochrome | no       | 0 none                     | 1                                      |
// | monochrome | yes      | 1 premultiplied last       | 2: grey, then alpha                    |
// | RGB        | no / yes | 5 none skip last / 1       | 4                                      |
// | CMYK, else | either   | 0 none                     | one byte per component                 |
//
// Bytes per pixel scale with the bits per component; 32 bits add the float flag (256). Raises
// NilObjectException, after a log line with the numbers, for a nil colour space or a layout
// CoreGraphics refuses.
CGContextRef CGBitmapContextMake(std::uint64_t width, std::uint64_t height, CGColorSpaceRef colorSpace,
                                 std::int64_t bitsPerComponent, bool hasAlpha);
// 1 (premultiplied last) with alpha, else 5 (none, last byte skipped).
CGImageAlphaInfo CIImageAlphaOptimal(bool hasAlpha);
// A new generic-RGB colour; alpha is 1 − transparency / 255.
CGColorRef CGColorCreate(rendo::Color color);
CGAffineTransform CGAffineTransformIdentity();
CGAffineTransform CGAffineTransformMake(double a, double b, double c, double d, double tx, double ty);
void CGContextSaveGState(CGContextRef context);
void CGContextRestoreGState(CGContextRef context);
// The context drawing on the same surface as the Graphics, not retained; NilObjectException for Nil.
CGContextRef CGContextInstance(const rendo::Ref<rendo::Graphics>& graphics);
// "public.jpeg", "public.jpeg-2000" and "public.heic".
bool UTTypeIsLossyFormat(const rendo::String& typeIdentifier);
// The index of the image whose pixel size lies closest to `wanted` (least sum of the differences of
// width and height), the first of equally close ones; 0 when none comes closer than 120000. Only the
// first 32 images are compared, however many the source holds. Safe on a framework thread, where it
// gives way after every image.
std::int64_t CGImageSourceClosestMatchingSize(CGImageSourceRef source, Foundation::NSSize wanted);

} // namespace CoreGraphics
