// The targets for image files: every image of a source, decoded, with its properties; thumbnails;
// and the closest-size scan that picks the image of a file icon.

#include "fuzz/Targets.h"

#include "bridge/core/CoreGraphics.h"
#include "platform/cocoa/Foundation.h"
#include "platform/cocoa/corefoundation/CFBase.h"
#include "platform/cocoa/coregraphics/CGImage.h"
#include "platform/cocoa/imageio/ImageIO.h"
#include "tests/support/ThumbnailOptions.h"

#include <algorithm>

namespace kivo::fuzz {

namespace {

// Enough to reach every kind of image a file holds without decoding a long animation frame by frame.
constexpr std::size_t kImagesLooked = 4;

CGImageSourceRef sourceOf(Input input, const char* target) {
    CGImageSourceRef source = CGImageSourceCreateWithData(cocoa::makeNSData(input.data(), input.size()), nil);
    if (!source)
        fail(target, "no source for data");
    return source;
}

} // namespace

void fuzzImageSource(Input input) {
    objc::AutoreleasePool pool;
    CGImageSourceRef source = sourceOf(input, "image-source");
    if (id properties = CGImageSourceCopyProperties(source, nil))
        CFRelease(properties);
    for (std::size_t i = 0; i < std::min(CGImageSourceGetCount(source), kImagesLooked); ++i) {
        if (id properties = CGImageSourceCopyPropertiesAtIndex(source, i, nil))
            CFRelease(properties);
        if (CGImageRef image = CGImageSourceCreateImageAtIndex(source, i, nil))
            CGImageRelease(image);
    }
    CFRelease(source);
}

// A thumbnail never exceeds the size asked for.
void fuzzImageThumbnail(Input input) {
    objc::AutoreleasePool pool;
    CGImageSourceRef source = sourceOf(input, "image-thumbnail");
    for (std::size_t i = 0; i < std::min(CGImageSourceGetCount(source), kImagesLooked); ++i) {
        for (unsigned maxPixelSize : { 16u, 256u }) {
            CGImageRef thumbnail =
                CGImageSourceCreateThumbnailAtIndex(source, i, test::thumbnailOptions(maxPixelSize));
            if (!thumbnail)
                continue;
            if (std::max(CGImageGetWidth(thumbnail), CGImageGetHeight(thumbnail)) > maxPixelSize)
                fail("image-thumbnail", "a thumbnail larger than asked");
            CGImageRelease(thumbnail);
        }
    }
    CFRelease(source);
}

// The scan answers one of the source's images, or 0 for a source without any.
void fuzzClosestSize(Input input) {
    objc::AutoreleasePool pool;
    CGImageSourceRef source = sourceOf(input, "closest-size");
    const auto count = static_cast<std::int64_t>(CGImageSourceGetCount(source));
    for (double side : { 16.0, 512.0 }) {
        const std::int64_t index =
            CoreGraphics::CGImageSourceClosestMatchingSize(source, Foundation::NSMakeSize(side, side));
        if (index < 0 || index >= std::max<std::int64_t>(count, 1))
            fail("closest-size", "an index outside the source");
    }
    CFRelease(source);
}

} // namespace kivo::fuzz
