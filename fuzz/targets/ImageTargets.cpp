// The target for image files: every image of a source, decoded, with its properties.

#include "fuzz/Targets.h"

#include "platform/cocoa/Foundation.h"
#include "platform/cocoa/corefoundation/CFBase.h"
#include "platform/cocoa/coregraphics/CGImage.h"
#include "platform/cocoa/imageio/ImageIO.h"

#include <algorithm>

namespace kivo::fuzz {

namespace {

// Enough to reach every kind of image a file holds without decoding a long animation frame by frame.
constexpr std::size_t kImagesLooked = 4;

} // namespace

void fuzzImageSource(Input input) {
    objc::AutoreleasePool pool;
    CGImageSourceRef source = CGImageSourceCreateWithData(cocoa::makeNSData(input.data(), input.size()), nil);
    if (!source)
        fail("image-source", "no source for data");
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

} // namespace kivo::fuzz
