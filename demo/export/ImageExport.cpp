#include "demo/export/ImageExport.h"

#include "bridge/core/AppKitShared.h"
#include "bridge/core/CoreGraphics.h"
#include "bridge/core/FoundationText.h"
#include "bridge/support/FileNames.h"
#include "bridge/support/SystemInfo.h"
#include "bridge/wrappers/NSImage.h"
#include "bridge/wrappers/NSMutableDictionary.h"
#include "kit/util/FileTypes.h"
#include "platform/cocoa/CoreFoundation.h"
#include "platform/cocoa/foundation/system/NSPathUtilities.h"
#include "platform/cocoa/imageio/ImageIO.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/core/Date.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/NumberText.h"

#include <algorithm>

namespace {

// Points per inch of the drawing space.
constexpr double kPointsPerInch = 72;

rendo::String sideProblem(const char* name, std::int64_t pixels) {
    if (pixels >= 1 && pixels <= kLargestExportSide)
        return {};
    return "The " + rendo::String(name) + " of " + rendo::Str(pixels) + " pixels is outside 1 to " +
           rendo::Str(kLargestExportSide) + " pixels.";
}

rendo::String resolutionProblem(const char* name, std::int64_t dpi) {
    if (dpi >= 1)
        return {};
    return "The " + rendo::String(name) + " of " + rendo::Str(dpi) + " DPI is below 1 DPI.";
}

id exportNumber(double value) {
    return objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSNumber")), "numberWithDouble:"_sel,
                          value);
}

rendo::Ref<bridge::NSMutableDictionary> tiffTexts() {
    const auto app = rendo::App();
    const rendo::String fullName = Foundation::textOf(NSFullUserName());
    auto tiff = bridge::NSMutableDictionary::createWithCapacity(3);
    tiff->setValue("Software", Foundation::NSString(KIVO::infoLocalizedAppName(app) + " " +
                                                    KIVO::infoVersionString(app)));
    tiff->setValue("HostComputer", Foundation::NSString(KIVO::infoOSVersion(app)));
    tiff->setValue("Artist", Foundation::NSString(fullName));
    tiff->setValue("Copyright",
                   Foundation::NSString("©" + rendo::Format(rendo::Date().Year(), "0000") + " " + fullName));
    return tiff;
}

} // namespace

rendo::String imageExportProblem(const ImageExportSettings& settings, id image) {
    for (const rendo::String& problem :
         { sideProblem("width", settings.width), sideProblem("height", settings.height),
           resolutionProblem("horizontal resolution", settings.dpiWidth),
           resolutionProblem("vertical resolution", settings.dpiHeight) })
        if (!problem.IsEmpty())
            return problem;
    const Foundation::NSSize size = bridge::NSImage(image, true).imageSize();
    if (!(size.width > 0 && size.height > 0))
        return "The image of " + rendo::Str(size.width) + " by " + rendo::Str(size.height) +
               " points has nothing to draw.";
    return {};
}

CGImageRef renderExportImage(id image, const ImageExportSettings& settings) {
    CGColorSpaceRef space = CGColorSpaceCreateWithName(Foundation::NSString(settings.colorSpaceName));
    CGContextRef bitmap = nullptr;
    try {
        bitmap =
            CoreGraphics::CGBitmapContextMake(std::uint64_t(settings.width), std::uint64_t(settings.height),
                                              space, settings.bitsPerComponent, true);
    } catch (...) {
        CGColorSpaceRelease(space);
        throw;
    }
    const double sx = double(settings.dpiWidth) / kPointsPerInch;
    const double sy = double(settings.dpiHeight) / kPointsPerInch;
    CGContextScaleCTM(bitmap, sx, sy);
    CGColorSpaceRelease(space);

    objc::send<void>(AppKit::NSGraphicsContextClass, "saveGraphicsState"_sel);
    objc::send<void>(AppKit::NSGraphicsContextClass, "setCurrentContext:"_sel,
                     objc::send<id>(AppKit::NSGraphicsContextClass,
                                    "graphicsContextWithCGContext:flipped:"_sel, bitmap, NO));
    const double areaWidth = double(CGBitmapContextGetWidth(bitmap)) / sx;
    const double areaHeight = double(CGBitmapContextGetHeight(bitmap)) / sy;
    const Foundation::NSSize size = bridge::NSImage(image, true).imageSize();
    const double factor = std::min(areaWidth / size.width, areaHeight / size.height);
    const double drawnWidth = size.width * factor;
    const double drawnHeight = size.height * factor;
    objc::send<void>(
        image, "drawInRect:fromRect:operation:fraction:"_sel,
        NSMakeRect((areaWidth - drawnWidth) / 2, (areaHeight - drawnHeight) / 2, drawnWidth, drawnHeight),
        NSMakeRect(0, 0, size.width, size.height), NSUInteger(1), CGFloat(1.0));
    objc::send<void>(AppKit::NSGraphicsContextClass, "restoreGraphicsState"_sel);
    CGImageRef rendered = CGBitmapContextCreateImage(bitmap);
    CGContextRelease(bitmap);
    return rendered;
}

id imageExportProperties(const ImageExportSettings& settings) {
    auto properties = bridge::NSMutableDictionary::createWithCapacity(3);
    properties->setValue(kCGImageDestinationLossyCompressionQuality, exportNumber(settings.lossyCompression));
    properties->setValue(kCGImagePropertyTIFFDictionary, tiffTexts()->Handle());
    properties->setValue(kCGImagePropertyDPIWidth, exportNumber(double(settings.dpiWidth)));
    properties->setValue(kCGImagePropertyDPIHeight, exportNumber(double(settings.dpiHeight)));
    if (KIVO::UTTypeConformsTo(settings.format, { "public.jpeg" }) && settings.progressive) {
        auto jfif = bridge::NSMutableDictionary::createWithCapacity(1);
        jfif->setValue(
            kCGImagePropertyJFIFIsProgressive,
            objc::send<id>(reinterpret_cast<id>(NSClassFromString("NSNumber")), "numberWithBool:"_sel, YES));
        properties->setValue(kCGImagePropertyJFIFDictionary, jfif->Handle());
    }
    // The dictionary outlives its wrapper for the caller's autorelease pool.
    return objc::send<id>(objc::send<id>(properties->Handle(), "retain"_sel), "autorelease"_sel);
}

ImageWriteResult writeExportImage(CGImageRef image, const rendo::Ref<rendo::FolderItem>& file,
                                  const ImageExportSettings& settings) {
    CGImageDestinationRef destination =
        CGImageDestinationCreateWithURL(KIVO::NSURL(file), Foundation::NSString(settings.format), 1, nil);
    if (!destination)
        return ImageWriteResult::NoDestination;
    CGImageDestinationAddImage(destination, image, imageExportProperties(settings));
    const bool written = CGImageDestinationFinalize(destination);
    CFRelease(destination);
    return written ? ImageWriteResult::Written : ImageWriteResult::NotWritten;
}
