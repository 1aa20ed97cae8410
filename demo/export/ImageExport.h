#pragma once

// Writing an AppKit image as an image file: the image drawn, aspect-fit and centred, into a new
// bitmap of the chosen pixel size, colour space and bits per component, scaled so that one point is
// DPI / 72 pixels, then written by ImageIO in the chosen format with the lossy quality, the {TIFF}
// texts (software, host, artist, copyright), the resolution and, for JPEG only, the progressive flag.
// No window is needed. Main thread: AppKit's current graphics context is per thread.

#include "platform/cocoa/CoreGraphics.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/String.h"
#include "platform/rendo/files/FolderItem.h"

#include <cstdint>

struct ImageExportSettings {
    // The type identifier ImageIO writes ("public.png").
    rendo::String format { "public.png" };
    // A Core Graphics colour space name.
    rendo::String colorSpaceName { "kCGColorSpaceSRGB" };
    std::int64_t bitsPerComponent { 8 };
    std::int64_t width { 128 };
    std::int64_t height { 128 };
    std::int64_t dpiWidth { 72 };
    std::int64_t dpiHeight { 72 };
    // 0 to 1.
    double lossyCompression { 0.6 };
    // Honoured for JPEG only.
    bool progressive { false };
};

// The longest side a bitmap may have, in pixels.
inline constexpr std::int64_t kLargestExportSide = 16384;

// "" when the pixel size lies within 1 to kLargestExportSide a side, both resolutions are at least 1
// and the image has both sides above 0; otherwise the sentence naming the first value that is not.
rendo::String imageExportProblem(const ImageExportSettings& settings, id image);

// A new image (the caller releases it) of the settings' size, space and depth with `image` drawn in
// it. NilObjectException when Core Graphics makes no colour space or bitmap of them.
CGImageRef renderExportImage(id image, const ImageExportSettings& settings);

// The image properties ImageIO gets (autoreleased NSMutableDictionary).
id imageExportProperties(const ImageExportSettings& settings);

enum class ImageWriteResult { Written, NoDestination, NotWritten };

// Writes the rendered image to the file in the settings' format.
ImageWriteResult writeExportImage(CGImageRef image, const rendo::Ref<rendo::FolderItem>& file,
                                  const ImageExportSettings& settings);
