#include "bridge/core/CoreGraphics.h"

#include "bridge/core/CooperativeYield.h"
#include "bridge/core/FoundationText.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/NumberText.h"
#include "platform/rendo/system/System.h"

#include <algorithm>
#include <cmath>

namespace CoreGraphics {

namespace {

constexpr CGImageAlphaInfo kFloatComponents = 256;
constexpr double kFarthestMatch = 120000.0;
// An icon file holds a handful of sizes (an .icns a dozen at most); a source of more images is an
// animation or a document of pages, whose later images are no icon sizes. Comparing only the first
// ones bounds the scan, which reads each image's properties, whatever a file declares.
constexpr std::size_t kMostImagesCompared = 32;

struct PixelLayout {
    CGImageAlphaInfo alphaInfo { kCGImageAlphaNone };
    std::int64_t bytesPerPixel { 0 };
};

PixelLayout layoutFor(CGColorSpaceRef colorSpace, std::int64_t bitsPerComponent, bool hasAlpha) {
    auto components = static_cast<std::int64_t>(CGColorSpaceGetNumberOfComponents(colorSpace));
    PixelLayout layout;
    switch (CGColorSpaceGetModel(colorSpace)) {
    case kCGColorSpaceModelMonochrome:
        // Grey with alpha keeps its grey channel: two components, alpha last.
        layout.alphaInfo = hasAlpha ? kCGImageAlphaPremultipliedLast : kCGImageAlphaNone;
        components = hasAlpha ? 2 : 1;
        break;
    case kCGColorSpaceModelRGB:
        layout.alphaInfo = CIImageAlphaOptimal(hasAlpha);
        components = 4;
        break;
    default:
        break;
    }
    layout.bytesPerPixel =
        static_cast<std::int64_t>(static_cast<double>(components) * (bitsPerComponent / 8.0));
    if (bitsPerComponent == 32)
        layout.alphaInfo += kFloatComponents;
    return layout;
}

rendo::String describe(CGColorSpaceRef colorSpace) {
    return colorSpace ? Foundation::textOf(objc::send<id>(cocoa::asId(colorSpace), "debugDescription"_sel))
                      : "nil";
}

std::int64_t pixelDimension(id properties, const char* key) {
    return objc::send<NSInteger>(objc::send<id>(properties, "valueForKey:"_sel, Foundation::NSString(key)),
                                 "integerValue"_sel);
}

} // namespace

CGContextRef CGBitmapContextMake(std::uint64_t width, std::uint64_t height, CGColorSpaceRef colorSpace,
                                 std::int64_t bitsPerComponent, bool hasAlpha) {
    PixelLayout layout = colorSpace ? layoutFor(colorSpace, bitsPerComponent, hasAlpha) : PixelLayout {};
    std::uint64_t bytesPerRow = width * static_cast<std::uint64_t>(layout.bytesPerPixel);
    if (colorSpace) {
        if (CGContextRef context =
                CGBitmapContextCreate(nullptr, width, height, static_cast<std::size_t>(bitsPerComponent),
                                      bytesPerRow, colorSpace, static_cast<CGBitmapInfo>(layout.alphaInfo)))
            return context;
    }
    rendo::String message = "Failed to create CGBitmapContext {w:" + rendo::Str(width) +
                            " h:" + rendo::Str(height) + " d:" + rendo::Str(bitsPerComponent) +
                            " bpr:" + rendo::Str(bytesPerRow) + " cs:" + describe(colorSpace) +
                            " ac:" + rendo::Str(layout.alphaInfo);
    rendo::System::DebugLog("CoreGraphics.CGBitmapContextMake " + message);
    throw rendo::NilObjectException(message);
}

CGImageAlphaInfo CIImageAlphaOptimal(bool hasAlpha) {
    return hasAlpha ? kCGImageAlphaPremultipliedLast : kCGImageAlphaNoneSkipLast;
}

CGColorRef CGColorCreate(rendo::Color color) {
    return CGColorCreateGenericRGB(color.Red() / 255.0, color.Green() / 255.0, color.Blue() / 255.0,
                                   1 - color.Transparency() / 255.0);
}

CGAffineTransform CGAffineTransformIdentity() {
    return CGAffineTransformMake(1, 0, 0, 1, 0, 0);
}

CGAffineTransform CGAffineTransformMake(double a, double b, double c, double d, double tx, double ty) {
    return CGAffineTransform { a, b, c, d, tx, ty };
}

void CGContextSaveGState(CGContextRef context) {
    ::CGContextSaveGState(context);
}

void CGContextRestoreGState(CGContextRef context) {
    ::CGContextRestoreGState(context);
}

CGContextRef CGContextInstance(const rendo::Ref<rendo::Graphics>& graphics) {
    if (!graphics)
        throw rendo::NilObjectException();
    return reinterpret_cast<CGContextRef>(graphics->Handle(rendo::Graphics::HandleTypeCGContext));
}

bool UTTypeIsLossyFormat(const rendo::String& typeIdentifier) {
    for (const char* lossy : { "public.jpeg", "public.jpeg-2000", "public.heic" })
        if (typeIdentifier == lossy)
            return true;
    return false;
}

std::int64_t CGImageSourceClosestMatchingSize(CGImageSourceRef source, Foundation::NSSize wanted) {
    const std::size_t count = std::min(CGImageSourceGetCount(source), kMostImagesCompared);
    double best = kFarthestMatch;
    std::int64_t closest = 0;
    for (std::size_t i = 0; i < count; ++i) {
        id properties = CGImageSourceCopyPropertiesAtIndex(source, i, nil);
        std::int64_t width = pixelDimension(properties, kCGImagePropertyPixelWidth);
        std::int64_t height = pixelDimension(properties, kCGImagePropertyPixelHeight);
        objc::send<id>(properties, "autorelease"_sel);
        double distance = std::abs(wanted.width - static_cast<double>(width)) +
                          std::abs(wanted.height - static_cast<double>(height));
        if (distance < best) {
            best = distance;
            closest = static_cast<std::int64_t>(i);
        }
        bridge::yieldToOtherThreads();
    }
    return closest;
}

} // namespace CoreGraphics
