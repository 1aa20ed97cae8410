// The image class: a QImage and the layout it was described with.

#include "platform/cocoa/coregraphics/CGImage.h"

#include "platform/cocoa/coregraphics/CGColorSpace.h"
#include "platform/cocoa/coregraphics/CGGeometry.h"
#include "platform/cocoa/coregraphics/CGImageQt.h"
#include "platform/cocoa/coregraphics/detail/ImageData.h"
#include "platform/cocoa/coregraphics/detail/Objects.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/ObjC.h"

#include <cmath>
#include <optional>

namespace cocoa::cg {

namespace {

struct ImageStorage {
    QImage pixels;
    ImageLayout layout;
    Retained space;
};

objc::Ivars<ImageStorage> s_image;

Class imageClass() {
    static Class cls = requireClass("CGImage");
    return cls;
}

const ImageStorage& imageData(CGImageRef image, const char* function) {
    return storageOf(s_image, imageClass(), asId(image), function);
}

// The layout of the formats CoreGraphics can describe as they are.
struct FormatLayout {
    QImage::Format format;
    std::size_t bitsPerComponent;
    std::size_t bitsPerPixel;
    CGBitmapInfo bitmapInfo;
    CGColorSpaceModel model; // unknown: alpha only
};

const FormatLayout kFormatLayouts[] = {
    { QImage::Format_ARGB32, 8, 32, kCGImageAlphaFirst | kCGBitmapByteOrder32Little, kCGColorSpaceModelRGB },
    { QImage::Format_ARGB32_Premultiplied, 8, 32,
      kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Little, kCGColorSpaceModelRGB },
    { QImage::Format_RGB32, 8, 32, kCGImageAlphaNoneSkipFirst | kCGBitmapByteOrder32Little,
      kCGColorSpaceModelRGB },
    { QImage::Format_RGBA8888, 8, 32, kCGImageAlphaLast, kCGColorSpaceModelRGB },
    { QImage::Format_RGBA8888_Premultiplied, 8, 32, kCGImageAlphaPremultipliedLast, kCGColorSpaceModelRGB },
    { QImage::Format_RGBX8888, 8, 32, kCGImageAlphaNoneSkipLast, kCGColorSpaceModelRGB },
    { QImage::Format_RGB888, 8, 24, kCGImageAlphaNone, kCGColorSpaceModelRGB },
    { QImage::Format_Grayscale8, 8, 8, kCGImageAlphaNone, kCGColorSpaceModelMonochrome },
    { QImage::Format_Grayscale16, 16, 16, kCGImageAlphaNone | kCGBitmapByteOrder16Little,
      kCGColorSpaceModelMonochrome },
    { QImage::Format_Alpha8, 8, 8, kCGImageAlphaOnly, kCGColorSpaceModelUnknown },
    { QImage::Format_RGBA64, 16, 64, kCGImageAlphaLast | kCGBitmapByteOrder16Little, kCGColorSpaceModelRGB },
    { QImage::Format_RGBA64_Premultiplied, 16, 64,
      kCGImageAlphaPremultipliedLast | kCGBitmapByteOrder16Little, kCGColorSpaceModelRGB },
    { QImage::Format_RGBX64, 16, 64, kCGImageAlphaNoneSkipLast | kCGBitmapByteOrder16Little,
      kCGColorSpaceModelRGB },
    { QImage::Format_RGBA32FPx4, 32, 128,
      kCGImageAlphaLast | kCGBitmapFloatComponents | kCGBitmapByteOrder32Little, kCGColorSpaceModelRGB },
    { QImage::Format_RGBA32FPx4_Premultiplied, 32, 128,
      kCGImageAlphaPremultipliedLast | kCGBitmapFloatComponents | kCGBitmapByteOrder32Little,
      kCGColorSpaceModelRGB },
    { QImage::Format_RGBX32FPx4, 32, 128,
      kCGImageAlphaNoneSkipLast | kCGBitmapFloatComponents | kCGBitmapByteOrder32Little,
      kCGColorSpaceModelRGB },
};

std::optional<FormatLayout> layoutOf(QImage::Format format) {
    for (const FormatLayout& layout : kFormatLayouts) {
        if (layout.format == format)
            return layout;
    }
    return std::nullopt;
}

CGColorSpaceRef newSpaceFor(CGColorSpaceModel model) {
    switch (model) {
    case kCGColorSpaceModelMonochrome:
        return CGColorSpaceCreateDeviceGray();
    case kCGColorSpaceModelRGB:
        return CGColorSpaceCreateWithName(makeNSString(kCGColorSpaceSRGB));
    default:
        return nullptr;
    }
}

void registerImageClass() {
    objc::ClassBuilder("CGImage", "NSObject").storage(s_image).registerClass();
}

objc::ClassLoader s_cgImageLoader { objc::LoadOrder::CoreGraphics, &registerImageClass };

} // namespace

CGImageRef newImage(QImage pixels, const ImageLayout& layout) {
    id image = class_createInstance(imageClass(), 0);
    ImageStorage& storage = s_image(image);
    storage.pixels = std::move(pixels);
    storage.layout = layout;
    storage.space = Retained(asId(layout.space));
    return reinterpret_cast<CGImageRef>(image);
}

} // namespace cocoa::cg

namespace cg = cocoa::cg;

CGImageRef CGImageRetain(CGImageRef image) {
    return reinterpret_cast<CGImageRef>(objc_retain(cocoa::asId(image)));
}

void CGImageRelease(CGImageRef image) {
    objc_release(cocoa::asId(image));
}

std::size_t CGImageGetWidth(CGImageRef image) {
    return image ? static_cast<std::size_t>(cg::imageData(image, __func__).pixels.width()) : 0;
}

std::size_t CGImageGetHeight(CGImageRef image) {
    return image ? static_cast<std::size_t>(cg::imageData(image, __func__).pixels.height()) : 0;
}

std::size_t CGImageGetBitsPerComponent(CGImageRef image) {
    return image ? cg::imageData(image, __func__).layout.bitsPerComponent : 0;
}

std::size_t CGImageGetBitsPerPixel(CGImageRef image) {
    return image ? cg::imageData(image, __func__).layout.bitsPerPixel : 0;
}

std::size_t CGImageGetBytesPerRow(CGImageRef image) {
    return image ? cg::imageData(image, __func__).layout.bytesPerRow : 0;
}

CGBitmapInfo CGImageGetBitmapInfo(CGImageRef image) {
    return image ? cg::imageData(image, __func__).layout.bitmapInfo : 0;
}

CGImageAlphaInfo CGImageGetAlphaInfo(CGImageRef image) {
    return static_cast<CGImageAlphaInfo>(CGImageGetBitmapInfo(image) & kCGBitmapAlphaInfoMask);
}

CGColorSpaceRef CGImageGetColorSpace(CGImageRef image) {
    return image ? reinterpret_cast<CGColorSpaceRef>(cg::imageData(image, __func__).space.get()) : nullptr;
}

bool CGImageIsMask(CGImageRef image) {
    return false;
}

CGImageRef CGImageCreateWithImageInRect(CGImageRef image, CGRect rect) {
    if (!image)
        return nullptr;
    const cg::ImageStorage& storage = cg::imageData(image, __func__);
    CGRect bounds = CGRectMake(0, 0, storage.pixels.width(), storage.pixels.height());
    CGRect part = CGRectIntersection(CGRectStandardize(rect), bounds);
    if (CGRectIsNull(part))
        return nullptr;
    int left = static_cast<int>(std::floor(part.origin.x));
    int top = static_cast<int>(std::floor(part.origin.y));
    int right = static_cast<int>(std::ceil(CGRectGetMaxX(part)));
    int bottom = static_cast<int>(std::ceil(CGRectGetMaxY(part)));
    if (right <= left || bottom <= top)
        return nullptr;
    cg::ImageLayout layout = storage.layout;
    layout.bytesPerRow = static_cast<std::size_t>(right - left) * layout.bitsPerPixel / 8;
    return cg::newImage(storage.pixels.copy(left, top, right - left, bottom - top), layout);
}

CGImageRef CGImageCreateCopy(CGImageRef image) {
    if (!image)
        return nullptr;
    const cg::ImageStorage& storage = cg::imageData(image, __func__);
    return cg::newImage(storage.pixels, storage.layout);
}

namespace cocoa {

CGImageRef makeCGImage(const QImage& image) {
    if (image.isNull())
        return nullptr;
    std::optional<cg::FormatLayout> described = cg::layoutOf(image.format());
    QImage pixels = image;
    if (!described) {
        pixels =
            image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        described = cg::layoutOf(pixels.format());
    }
    CGColorSpaceRef space = cg::newSpaceFor(described->model);
    CGImageRef result = cg::newImage(pixels.copy(), { described->bitsPerComponent, described->bitsPerPixel,
                                                      static_cast<std::size_t>(pixels.bytesPerLine()),
                                                      described->bitmapInfo, space });
    CGColorSpaceRelease(space);
    return result;
}

QImage toQImage(CGImageRef image) {
    return image ? cg::imageData(image, __func__).pixels : QImage();
}

} // namespace cocoa
