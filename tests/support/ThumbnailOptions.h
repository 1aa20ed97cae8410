#pragma once

// The options the file icon's path asks image sources for a thumbnail with, for the benchmarks and
// fuzz targets that follow that path: made from the image, upright, at most `maxPixelSize` on the
// longer side.

#include "platform/cocoa/Foundation.h"
#include "platform/cocoa/imageio/ImageIO.h"
#include "platform/objc/ObjC.h"
#include "platform/objc/Runtime.h"

namespace kivo::test {

inline id thumbnailOptions(unsigned maxPixelSize) {
    id options =
        objc::send<id>(reinterpret_cast<id>(objc_lookUpClass("NSMutableDictionary")), "dictionary"_sel);
    const auto set = [options](const char* key, id value) {
        objc::send<void>(options, "setObject:forKey:"_sel, value, cocoa::makeNSString(key));
    };
    set(kCGImageSourceCreateThumbnailFromImageIfAbsent, cocoa::makeNSNumber(true));
    set(kCGImageSourceCreateThumbnailWithTransform, cocoa::makeNSNumber(true));
    set(kCGImageSourceThumbnailMaxPixelSize, cocoa::makeNSNumber(maxPixelSize));
    return options;
}

} // namespace kivo::test
