// The non-separable modes follow the usual definitions on unpremultiplied colour (Lum, SetLum,
// SetSat, ClipColor), composited as  co = cs (1 - ab) + cb (1 - as) + as ab B(Cb, Cs).

#include "platform/cocoa/coregraphics/detail/Blend.h"
#include "platform/cocoa/coregraphics/detail/PixelLayout.h"

#include <algorithm>
#include <array>

namespace cocoa::cg {

namespace {

using Colour = std::array<double, 3>;

double lum(const Colour& c) {
    return 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2];
}

Colour clipColour(Colour c) {
    double l = lum(c);
    double n = std::min({ c[0], c[1], c[2] });
    double x = std::max({ c[0], c[1], c[2] });
    for (double& v : c) {
        if (n < 0)
            v = l + (v - l) * l / (l - n);
        if (x > 1)
            v = l + (v - l) * (1 - l) / (x - l);
    }
    return c;
}

Colour setLum(Colour c, double l) {
    double d = l - lum(c);
    for (double& v : c)
        v += d;
    return clipColour(c);
}

double sat(const Colour& c) {
    return std::max({ c[0], c[1], c[2] }) - std::min({ c[0], c[1], c[2] });
}

Colour setSat(Colour c, double s) {
    std::array<double*, 3> order { &c[0], &c[1], &c[2] };
    std::sort(order.begin(), order.end(), [](double* a, double* b) { return *a < *b; });
    double& low = *order[0];
    double& mid = *order[1];
    double& high = *order[2];
    if (high > low) {
        mid = (mid - low) * s / (high - low);
        high = s;
    } else {
        mid = high = 0;
    }
    low = 0;
    return c;
}

Colour blendColour(const Colour& backdrop, const Colour& source, CGBlendMode mode) {
    switch (mode) {
    case kCGBlendModeHue:
        return setLum(setSat(source, sat(backdrop)), lum(backdrop));
    case kCGBlendModeSaturation:
        return setLum(setSat(backdrop, sat(source)), lum(backdrop));
    case kCGBlendModeColor:
        return setLum(source, lum(backdrop));
    default:
        return setLum(backdrop, lum(source));
    }
}

QRgb blendPixel(QRgb backdrop, QRgb source, CGBlendMode mode) {
    double ab = qAlpha(backdrop) / 255.0;
    double as = qAlpha(source) / 255.0;
    Colour cb { qRed(backdrop) / 255.0, qGreen(backdrop) / 255.0, qBlue(backdrop) / 255.0 };
    Colour cs { qRed(source) / 255.0, qGreen(source) / 255.0, qBlue(source) / 255.0 };
    if (mode == kCGBlendModePlusDarker) {
        double alpha = std::min(1.0, as + ab);
        auto channel = [&](int i) { return std::max(0.0, alpha - ((as - cs[i]) + (ab - cb[i]))); };
        return qRgba(to8(channel(0)), to8(channel(1)), to8(channel(2)), to8(alpha));
    }
    if (as == 0)
        return backdrop;
    auto straight = [](Colour c, double a) {
        for (double& v : c)
            v = a > 0 ? v / a : 0;
        return c;
    };
    Colour mixed = blendColour(straight(cb, ab), straight(cs, as), mode);
    auto channel = [&](int i) { return cs[i] * (1 - ab) + cb[i] * (1 - as) + as * ab * mixed[i]; };
    return qRgba(to8(channel(0)), to8(channel(1)), to8(channel(2)), to8(as + ab - as * ab));
}

} // namespace

bool isBlendMode(std::int32_t value) {
    return value >= kCGBlendModeNormal && value <= kCGBlendModePlusLighter;
}

std::optional<QPainter::CompositionMode> compositionMode(CGBlendMode mode) {
    static const std::optional<QPainter::CompositionMode> modes[] = {
        QPainter::CompositionMode_SourceOver,
        QPainter::CompositionMode_Multiply,
        QPainter::CompositionMode_Screen,
        QPainter::CompositionMode_Overlay,
        QPainter::CompositionMode_Darken,
        QPainter::CompositionMode_Lighten,
        QPainter::CompositionMode_ColorDodge,
        QPainter::CompositionMode_ColorBurn,
        QPainter::CompositionMode_SoftLight,
        QPainter::CompositionMode_HardLight,
        QPainter::CompositionMode_Difference,
        QPainter::CompositionMode_Exclusion,
        std::nullopt,
        std::nullopt,
        std::nullopt,
        std::nullopt,
        QPainter::CompositionMode_Clear,
        QPainter::CompositionMode_Source,
        QPainter::CompositionMode_SourceIn,
        QPainter::CompositionMode_SourceOut,
        QPainter::CompositionMode_SourceAtop,
        QPainter::CompositionMode_DestinationOver,
        QPainter::CompositionMode_DestinationIn,
        QPainter::CompositionMode_DestinationOut,
        QPainter::CompositionMode_DestinationAtop,
        QPainter::CompositionMode_Xor,
        std::nullopt,
        QPainter::CompositionMode_Plus,
    };
    return modes[mode];
}

QImage blendImages(const QImage& destination, const QImage& source, CGBlendMode mode) {
    QImage result = destination.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage top = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < result.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        const auto* in = reinterpret_cast<const QRgb*>(top.constScanLine(y));
        for (int x = 0; x < result.width(); ++x)
            out[x] = blendPixel(out[x], in[x], mode);
    }
    return result;
}

} // namespace cocoa::cg
