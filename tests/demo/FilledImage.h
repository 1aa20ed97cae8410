#pragma once

// An autoreleased NSImage of width x height points filled with one opaque sRGB colour, for the image
// export's tests.

#include "bridge/core/CoreGraphics.h"
#include "bridge/core/FoundationText.h"
#include "platform/objc/ObjC.h"

#include <cstdint>

namespace kivo::test {

inline id filledImage(double width, double height, double red, double green, double blue) {
    CGColorSpaceRef space = CGColorSpaceCreateWithName(Foundation::NSString("kCGColorSpaceSRGB"));
    CGContextRef context =
        CoreGraphics::CGBitmapContextMake(std::uint64_t(width), std::uint64_t(height), space, 8, true);
    CGContextSetRGBFillColor(context, red, green, blue, 1);
    CGContextFillRect(context, CGRectMake(0, 0, width, height));
    CGImageRef picture = CGBitmapContextCreateImage(context);
    id image = objc::send<id>(objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSImage")), "alloc"_sel),
                              "initWithCGImage:size:"_sel, picture, NSMakeSize(width, height));
    CGImageRelease(picture);
    CGContextRelease(context);
    CGColorSpaceRelease(space);
    return objc::send<id>(image, "autorelease"_sel);
}

} // namespace kivo::test
