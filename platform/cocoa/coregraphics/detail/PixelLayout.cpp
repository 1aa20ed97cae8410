#include "platform/cocoa/coregraphics/detail/PixelLayout.h"

#include <QRgba64>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

static_assert(std::endian::native == std::endian::little,
              "the direct QImage formats assume a little-endian host");

namespace cocoa::cg {

namespace {

// The pixel formats CoreGraphics draws into.
struct Supported {
    CGColorSpaceModel model; // unknown: no colour space, alpha only
    std::size_t bitsPerComponent;
    CGImageAlphaInfo alpha;
    bool floatComponents;
};

const Supported kSupported[] = {
    { kCGColorSpaceModelUnknown, 8, kCGImageAlphaOnly, false },
    { kCGColorSpaceModelMonochrome, 8, kCGImageAlphaNone, false },
    { kCGColorSpaceModelMonochrome, 8, kCGImageAlphaOnly, false },
    { kCGColorSpaceModelMonochrome, 8, kCGImageAlphaPremultipliedLast, false },
    { kCGColorSpaceModelMonochrome, 16, kCGImageAlphaNone, false },
    { kCGColorSpaceModelMonochrome, 16, kCGImageAlphaPremultipliedLast, false },
    { kCGColorSpaceModelMonochrome, 32, kCGImageAlphaNone, true },
    { kCGColorSpaceModelMonochrome, 32, kCGImageAlphaPremultipliedLast, true },
    { kCGColorSpaceModelRGB, 8, kCGImageAlphaNoneSkipFirst, false },
    { kCGColorSpaceModelRGB, 8, kCGImageAlphaNoneSkipLast, false },
    { kCGColorSpaceModelRGB, 8, kCGImageAlphaPremultipliedFirst, false },
    { kCGColorSpaceModelRGB, 8, kCGImageAlphaPremultipliedLast, false },
    { kCGColorSpaceModelRGB, 16, kCGImageAlphaPremultipliedLast, false },
    { kCGColorSpaceModelRGB, 16, kCGImageAlphaNoneSkipLast, false },
    { kCGColorSpaceModelRGB, 32, kCGImageAlphaPremultipliedLast, true },
    { kCGColorSpaceModelRGB, 32, kCGImageAlphaNoneSkipLast, true },
    { kCGColorSpaceModelCMYK, 8, kCGImageAlphaNone, false },
    { kCGColorSpaceModelCMYK, 16, kCGImageAlphaNone, false },
    { kCGColorSpaceModelCMYK, 32, kCGImageAlphaNone, true },
};

struct DirectFormat {
    QImage::Format format;
    std::size_t bitsPerComponent;
    bool floatComponents;
    std::vector<Channel> channels;
};

using enum Channel;

const DirectFormat kDirect[] = {
    { QImage::Format_Alpha8, 8, false, { Alpha } },
    { QImage::Format_Grayscale8, 8, false, { Gray } },
    { QImage::Format_Grayscale16, 16, false, { Gray } },
    { QImage::Format_RGBX8888, 8, false, { Red, Green, Blue, Skip } },
    { QImage::Format_RGBA8888_Premultiplied, 8, false, { Red, Green, Blue, Alpha } },
    { QImage::Format_RGB32, 8, false, { Blue, Green, Red, Skip } },
    { QImage::Format_ARGB32_Premultiplied, 8, false, { Blue, Green, Red, Alpha } },
    { QImage::Format_RGBA64_Premultiplied, 16, false, { Red, Green, Blue, Alpha } },
    { QImage::Format_RGBX64, 16, false, { Red, Green, Blue, Skip } },
    { QImage::Format_RGBA32FPx4_Premultiplied, 32, true, { Red, Green, Blue, Alpha } },
    { QImage::Format_RGBX32FPx4, 32, true, { Red, Green, Blue, Skip } },
};

std::vector<Channel> colourChannels(CGColorSpaceModel model) {
    switch (model) {
    case kCGColorSpaceModelMonochrome:
        return { Gray };
    case kCGColorSpaceModelRGB:
        return { Red, Green, Blue };
    case kCGColorSpaceModelCMYK:
        return { Cyan, Magenta, Yellow, Black };
    default:
        return {};
    }
}

std::vector<Channel> logicalChannels(CGColorSpaceModel model, CGImageAlphaInfo alpha) {
    std::vector<Channel> channels = colourChannels(model);
    switch (alpha) {
    case kCGImageAlphaOnly:
        return { Alpha };
    case kCGImageAlphaPremultipliedLast:
        channels.push_back(Alpha);
        break;
    case kCGImageAlphaNoneSkipLast:
        channels.push_back(Skip);
        break;
    case kCGImageAlphaPremultipliedFirst:
        channels.insert(channels.begin(), Alpha);
        break;
    case kCGImageAlphaNoneSkipFirst:
        channels.insert(channels.begin(), Skip);
        break;
    default:
        break;
    }
    return channels;
}

// Which byte orders a pixel of this size may ask for; the default is big-endian.
bool byteOrderFits(CGBitmapInfo order, std::size_t bitsPerComponent, std::size_t bitsPerPixel) {
    if (order == kCGBitmapByteOrderDefault)
        return true;
    bool sixteen = order == kCGBitmapByteOrder16Little || order == kCGBitmapByteOrder16Big;
    bool thirtyTwo = order == kCGBitmapByteOrder32Little || order == kCGBitmapByteOrder32Big;
    if (bitsPerComponent == 16)
        return sixteen;
    if (bitsPerComponent == 32)
        return thirtyTwo;
    return bitsPerPixel == 32 && thirtyTwo;
}

std::optional<QImage::Format> directFormat(const PixelLayout& layout) {
    if (layout.bigEndian)
        return std::nullopt;
    for (const DirectFormat& direct : kDirect) {
        if (direct.bitsPerComponent == layout.bitsPerComponent &&
            direct.floatComponents == layout.floatComponents && direct.channels == layout.channels)
            return direct.format;
    }
    return std::nullopt;
}

const char* alphaName(CGImageAlphaInfo alpha) {
    static const char* const names[] = { "kCGImageAlphaNone",
                                         "kCGImageAlphaPremultipliedLast",
                                         "kCGImageAlphaPremultipliedFirst",
                                         "kCGImageAlphaLast",
                                         "kCGImageAlphaFirst",
                                         "kCGImageAlphaNoneSkipLast",
                                         "kCGImageAlphaNoneSkipFirst",
                                         "kCGImageAlphaOnly" };
    return alpha <= kCGImageAlphaOnly ? names[alpha] : "unknown alpha info";
}

// Premultiplied red, green, blue and alpha in 0...1.
using Rgba = std::array<double, 4>;

double readComponent(const unsigned char* place, const PixelLayout& layout) {
    std::size_t size = layout.bitsPerComponent / 8;
    unsigned char bytes[4];
    std::memcpy(bytes, place, size);
    if (layout.bigEndian)
        std::reverse(bytes, bytes + size);
    if (layout.floatComponents) {
        float value;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }
    if (size == 1)
        return bytes[0] / 255.0;
    std::uint16_t value;
    std::memcpy(&value, bytes, sizeof value);
    return value / 65535.0;
}

void writeComponent(unsigned char* place, double value, const PixelLayout& layout) {
    std::size_t size = layout.bitsPerComponent / 8;
    unsigned char bytes[4];
    if (layout.floatComponents) {
        float number = static_cast<float>(value);
        std::memcpy(bytes, &number, sizeof number);
    } else if (size == 1) {
        bytes[0] = static_cast<unsigned char>(std::clamp(value, 0.0, 1.0) * 255 + 0.5);
    } else {
        auto number = static_cast<std::uint16_t>(std::clamp(value, 0.0, 1.0) * 65535 + 0.5);
        std::memcpy(bytes, &number, sizeof number);
    }
    if (layout.bigEndian)
        std::reverse(bytes, bytes + size);
    std::memcpy(place, bytes, size);
}

Rgba readWorking(const QImage& image, int x, int y) {
    const uchar* line = image.constScanLine(y);
    switch (image.format()) {
    case QImage::Format_RGBA32FPx4_Premultiplied: {
        const float* pixel = reinterpret_cast<const float*>(line) + 4 * x;
        return { pixel[0], pixel[1], pixel[2], pixel[3] };
    }
    case QImage::Format_RGBA64_Premultiplied: {
        QRgba64 pixel = reinterpret_cast<const QRgba64*>(line)[x];
        return { pixel.red() / 65535.0, pixel.green() / 65535.0, pixel.blue() / 65535.0,
                 pixel.alpha() / 65535.0 };
    }
    default: {
        QRgb pixel = reinterpret_cast<const QRgb*>(line)[x];
        return { qRed(pixel) / 255.0, qGreen(pixel) / 255.0, qBlue(pixel) / 255.0, qAlpha(pixel) / 255.0 };
    }
    }
}

quint16 to16(double value) {
    return static_cast<quint16>(std::clamp(value, 0.0, 1.0) * 65535 + 0.5);
}

void writeWorking(QImage& image, int x, int y, const Rgba& c) {
    uchar* line = image.scanLine(y);
    switch (image.format()) {
    case QImage::Format_RGBA32FPx4_Premultiplied: {
        float* pixel = reinterpret_cast<float*>(line) + 4 * x;
        for (int i = 0; i < 4; ++i)
            pixel[i] = static_cast<float>(c[i]);
        break;
    }
    case QImage::Format_RGBA64_Premultiplied:
        reinterpret_cast<QRgba64*>(line)[x] =
            QRgba64::fromRgba64(to16(c[0]), to16(c[1]), to16(c[2]), to16(c[3]));
        break;
    default:
        reinterpret_cast<QRgb*>(line)[x] = qRgba(to8(c[0]), to8(c[1]), to8(c[2]), to8(c[3]));
        break;
    }
}

double luminance(const Rgba& c) {
    return 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
}

Rgba toRgba(const PixelLayout& layout, const unsigned char* pixel) {
    double values[10] = {};
    bool hasAlpha = false;
    std::size_t size = layout.bitsPerComponent / 8;
    for (std::size_t i = 0; i < layout.channels.size(); ++i) {
        values[static_cast<int>(layout.channels[i])] = readComponent(pixel + i * size, layout);
        hasAlpha = hasAlpha || layout.channels[i] == Alpha;
    }
    auto v = [&](Channel channel) { return values[static_cast<int>(channel)]; };
    double alpha = hasAlpha ? v(Alpha) : 1.0;
    switch (layout.model) {
    case kCGColorSpaceModelMonochrome:
        return { v(Gray), v(Gray), v(Gray), alpha };
    case kCGColorSpaceModelCMYK:
        return { (1 - v(Cyan)) * (1 - v(Black)), (1 - v(Magenta)) * (1 - v(Black)),
                 (1 - v(Yellow)) * (1 - v(Black)), 1.0 };
    case kCGColorSpaceModelRGB:
        return { v(Red), v(Green), v(Blue), alpha };
    default:
        return { 0, 0, 0, alpha };
    }
}

double channelValue(Channel channel, const Rgba& c) {
    double black = 1 - std::max({ c[0], c[1], c[2] });
    auto ink = [&](double value) { return black >= 1 ? 0.0 : (1 - value - black) / (1 - black); };
    switch (channel) {
    case Red:
        return c[0];
    case Green:
        return c[1];
    case Blue:
        return c[2];
    case Alpha:
        return c[3];
    case Gray:
        return luminance(c);
    case Cyan:
        return ink(c[0]);
    case Magenta:
        return ink(c[1]);
    case Yellow:
        return ink(c[2]);
    case Black:
        return black;
    case Skip:
        break;
    }
    return 0;
}

} // namespace

QImage::Format PixelLayout::workingFormat() const {
    if (floatComponents)
        return QImage::Format_RGBA32FPx4_Premultiplied;
    return bitsPerComponent == 16 ? QImage::Format_RGBA64_Premultiplied : QImage::Format_ARGB32_Premultiplied;
}

LayoutResult bitmapLayout(CGColorSpaceModel model, std::size_t components, std::size_t bitsPerComponent,
                          CGBitmapInfo bitmapInfo) {
    auto alpha = static_cast<CGImageAlphaInfo>(bitmapInfo & kCGBitmapAlphaInfoMask);
    bool floatComponents = bitmapInfo & kCGBitmapFloatComponents;
    CGBitmapInfo order = bitmapInfo & kCGBitmapByteOrderMask;
    std::vector<Channel> channels = logicalChannels(model, alpha);
    std::size_t bitsPerPixel = channels.size() * bitsPerComponent;
    auto matches = [&](const Supported& s) {
        return s.model == model && s.bitsPerComponent == bitsPerComponent && s.alpha == alpha &&
               s.floatComponents == floatComponents;
    };
    if (std::none_of(std::begin(kSupported), std::end(kSupported), matches) ||
        !byteOrderFits(order, bitsPerComponent, bitsPerPixel)) {
        return { std::nullopt, "unsupported parameter combination: " + std::to_string(bitsPerComponent) +
                                   " " + (floatComponents ? "float" : "integer") + " bits/component; " +
                                   std::to_string(components) + "-component color space; " +
                                   alphaName(alpha) + "; bitmap info " + std::to_string(bitmapInfo) + "." };
    }
    bool swapWords = bitsPerComponent == 8 && order == kCGBitmapByteOrder32Little;
    if (swapWords)
        std::reverse(channels.begin(), channels.end());
    PixelLayout layout { model,
                         bitsPerComponent,
                         bitsPerPixel,
                         bitmapInfo,
                         floatComponents,
                         bitsPerComponent > 8 &&
                             (order == kCGBitmapByteOrderDefault || order == kCGBitmapByteOrder16Big ||
                              order == kCGBitmapByteOrder32Big),
                         std::move(channels),
                         std::nullopt };
    layout.direct = directFormat(layout);
    return { std::move(layout), {} };
}

void unpackPixels(const PixelLayout& layout, const unsigned char* bytes, std::size_t bytesPerRow,
                  QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const unsigned char* row = bytes + y * bytesPerRow;
        for (int x = 0; x < image.width(); ++x)
            writeWorking(image, x, y, toRgba(layout, row + x * layout.bytesPerPixel()));
    }
}

void packPixels(const PixelLayout& layout, const QImage& image, unsigned char* bytes,
                std::size_t bytesPerRow) {
    std::size_t size = layout.bitsPerComponent / 8;
    for (int y = 0; y < image.height(); ++y) {
        unsigned char* row = bytes + y * bytesPerRow;
        for (int x = 0; x < image.width(); ++x) {
            Rgba colour = readWorking(image, x, y);
            unsigned char* pixel = row + x * layout.bytesPerPixel();
            for (std::size_t i = 0; i < layout.channels.size(); ++i) {
                if (layout.channels[i] != Skip)
                    writeComponent(pixel + i * size, channelValue(layout.channels[i], colour), layout);
            }
        }
    }
}

} // namespace cocoa::cg
