#include "platform/cocoa/coregraphics/CGBitmapContext.h"

#include "platform/cocoa/coregraphics/CGColorSpace.h"
#include "platform/cocoa/coregraphics/detail/BitmapSurface.h"
#include "platform/cocoa/coregraphics/detail/ColorSpaceData.h"
#include "platform/cocoa/coregraphics/detail/ContextData.h"
#include "platform/cocoa/coregraphics/detail/ImageData.h"

#include <limits>

namespace cg = cocoa::cg;

namespace {

constexpr std::size_t kRowAlignment = 16;

cg::BitmapSurface* bitmapOf(CGContextRef context, const char* function) {
    return context ? dynamic_cast<cg::BitmapSurface*>(&cg::contextOf(context, function).surface()) : nullptr;
}

// The images of a bitmap carry its colour profile, so an exported file says which space it is in.
QImage withProfile(QImage pixels, CGColorSpaceRef space) {
    if (!space)
        return pixels;
    const cg::ColorSpaceData& data = cg::colorSpaceData(space, "CGBitmapContextCreateImage");
    if (data.model == kCGColorSpaceModelRGB && data.qtColorSpace.isValid())
        pixels.setColorSpace(data.qtColorSpace);
    return pixels;
}

} // namespace

CGContextRef CGBitmapContextCreate(void* data, std::size_t width, std::size_t height,
                                   std::size_t bitsPerComponent, std::size_t bytesPerRow,
                                   CGColorSpaceRef space, CGBitmapInfo bitmapInfo) {
    if (width == 0 || height == 0) {
        qWarning("CGBitmapContextCreate: invalid size %zux%zu.", width, height);
        return nullptr;
    }
    cg::LayoutResult result = cg::bitmapLayout(
        CGColorSpaceGetModel(space), CGColorSpaceGetNumberOfComponents(space), bitsPerComponent, bitmapInfo);
    if (!result.layout) {
        qWarning("CGBitmapContextCreate: %s", result.error.c_str());
        return nullptr;
    }
    std::size_t bytesPerPixel = result.layout->bytesPerPixel();
    if (width > std::numeric_limits<std::size_t>::max() / bytesPerPixel - kRowAlignment) {
        qWarning("CGBitmapContextCreate: invalid width %zu.", width);
        return nullptr;
    }
    std::size_t minimumRow = width * bytesPerPixel;
    // Rows of memory the context allocates are aligned; the caller's memory is read as packed rows.
    if (bytesPerRow == 0)
        bytesPerRow = data ? minimumRow : (minimumRow + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
    if (bytesPerRow < minimumRow) {
        qWarning(
            "CGBitmapContextCreate: invalid data bytes/row: should be at least %zu for %zu bits/component, "
            "%zu bits/pixel.",
            minimumRow, bitsPerComponent, result.layout->bitsPerPixel);
        return nullptr;
    }
    std::string error;
    auto surface =
        cg::BitmapSurface::create(data, width, height, bytesPerRow, std::move(*result.layout), space, error);
    if (!surface) {
        qWarning("CGBitmapContextCreate: %s", error.c_str());
        return nullptr;
    }
    return cg::newContext(std::make_unique<cg::GraphicsContext>(std::move(surface), QTransform()));
}

void* CGBitmapContextGetData(CGContextRef context) {
    cg::BitmapSurface* bitmap = bitmapOf(context, __func__);
    return bitmap ? bitmap->data() : nullptr;
}

std::size_t CGBitmapContextGetWidth(CGContextRef context) {
    cg::BitmapSurface* bitmap = bitmapOf(context, __func__);
    return bitmap ? bitmap->width() : 0;
}

std::size_t CGBitmapContextGetHeight(CGContextRef context) {
    cg::BitmapSurface* bitmap = bitmapOf(context, __func__);
    return bitmap ? static_cast<std::size_t>(bitmap->size().height()) : 0;
}

std::size_t CGBitmapContextGetBytesPerRow(CGContextRef context) {
    cg::BitmapSurface* bitmap = bitmapOf(context, __func__);
    return bitmap ? bitmap->bytesPerRow() : 0;
}

std::size_t CGBitmapContextGetBitsPerComponent(CGContextRef context) {
    cg::BitmapSurface* bitmap = bitmapOf(context, __func__);
    return bitmap ? bitmap->layout().bitsPerComponent : 0;
}

std::size_t CGBitmapContextGetBitsPerPixel(CGContextRef context) {
    cg::BitmapSurface* bitmap = bitmapOf(context, __func__);
    return bitmap ? bitmap->layout().bitsPerPixel : 0;
}

CGBitmapInfo CGBitmapContextGetBitmapInfo(CGContextRef context) {
    cg::BitmapSurface* bitmap = bitmapOf(context, __func__);
    return bitmap ? bitmap->layout().bitmapInfo : 0;
}

CGImageAlphaInfo CGBitmapContextGetAlphaInfo(CGContextRef context) {
    return static_cast<CGImageAlphaInfo>(CGBitmapContextGetBitmapInfo(context) & kCGBitmapAlphaInfoMask);
}

CGColorSpaceRef CGBitmapContextGetColorSpace(CGContextRef context) {
    cg::BitmapSurface* bitmap = bitmapOf(context, __func__);
    return bitmap ? bitmap->colorSpace() : nullptr;
}

CGImageRef CGBitmapContextCreateImage(CGContextRef context) {
    cg::BitmapSurface* bitmap = bitmapOf(context, __func__);
    if (!bitmap)
        return nullptr;
    const cg::PixelLayout& layout = bitmap->layout();
    return cg::newImage(withProfile(bitmap->snapshot(), bitmap->colorSpace()),
                        { layout.bitsPerComponent, layout.bitsPerPixel, bitmap->bytesPerRow(),
                          layout.bitmapInfo, bitmap->colorSpace() });
}
