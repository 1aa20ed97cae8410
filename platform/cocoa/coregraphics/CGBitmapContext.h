#pragma once

// Bitmap contexts: drawing into memory in one of CoreGraphics' pixel formats. Device space has its
// origin at the bottom left of the bitmap, one unit per pixel.
//
// Supported (colour space model, bits per component, alpha info; 32-bit components are float):
//   none         8   alpha only
//   monochrome   8   none, alpha only, premultiplied last (grey and alpha, 16 bits per pixel)
//   monochrome  16   none;                32 float   none
//   RGB          8   premultiplied first/last, none skip first/last (32 bits per pixel)
//   RGB         16   premultiplied last, none skip last;  32 float   the same
//   CMYK         8, 16, 32 float   none
// The byte order may be the default (big-endian), or 16- or 32-bit little or big endian where it
// fits the component size. Any other combination, a size of 0, or a bytes-per-row value below what a
// row needs answers NULL with a warning, as CoreGraphics does.

#include "platform/cocoa/coregraphics/CGBase.h"

// `data` NULL: the context allocates zeroed memory and frees it when it goes. `bytesPerRow` 0: the
// smallest row, rounded up to 16 bytes in memory the context allocates.
CGContextRef CGBitmapContextCreate(void* data, std::size_t width, std::size_t height,
                                   std::size_t bitsPerComponent, std::size_t bytesPerRow,
                                   CGColorSpaceRef space, CGBitmapInfo bitmapInfo);

// NULL or 0 for a context that is not a bitmap context.
void* CGBitmapContextGetData(CGContextRef context);
std::size_t CGBitmapContextGetWidth(CGContextRef context);
std::size_t CGBitmapContextGetHeight(CGContextRef context);
std::size_t CGBitmapContextGetBytesPerRow(CGContextRef context);
std::size_t CGBitmapContextGetBitsPerComponent(CGContextRef context);
std::size_t CGBitmapContextGetBitsPerPixel(CGContextRef context);
CGBitmapInfo CGBitmapContextGetBitmapInfo(CGContextRef context);
CGImageAlphaInfo CGBitmapContextGetAlphaInfo(CGContextRef context);
// Not retained.
CGColorSpaceRef CGBitmapContextGetColorSpace(CGContextRef context);

// A new image (owned by the caller) holding a copy of the pixels drawn so far.
CGImageRef CGBitmapContextCreateImage(CGContextRef context);
