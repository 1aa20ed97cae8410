#pragma once

// Images: immutable pixels with the layout they were made in (bits per component and pixel, bytes
// per row, alpha info) and a colour space. Row 0 is the top row.

#include "platform/cocoa/coregraphics/CGBase.h"

CGImageRef CGImageRetain(CGImageRef image);
void CGImageRelease(CGImageRef image);

// 0 for NULL.
std::size_t CGImageGetWidth(CGImageRef image);
std::size_t CGImageGetHeight(CGImageRef image);
std::size_t CGImageGetBitsPerComponent(CGImageRef image);
std::size_t CGImageGetBitsPerPixel(CGImageRef image);
std::size_t CGImageGetBytesPerRow(CGImageRef image);
CGImageAlphaInfo CGImageGetAlphaInfo(CGImageRef image);
CGBitmapInfo CGImageGetBitmapInfo(CGImageRef image);
// Not retained; NULL for an alpha-only image.
CGColorSpaceRef CGImageGetColorSpace(CGImageRef image);
bool CGImageIsMask(CGImageRef image);

// The part of the image inside `rect` (pixels, from the top left), made integral and cut to the
// image; NULL when nothing is left.
CGImageRef CGImageCreateWithImageInRect(CGImageRef image, CGRect rect);
CGImageRef CGImageCreateCopy(CGImageRef image);
