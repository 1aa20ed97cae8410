#include "platform/cocoa/appkit/drawing/ColorValue.h"

#include <algorithm>
#include <cmath>

namespace cocoa::drawing {

namespace {

double clamp01(double value) {
    return std::clamp(value, 0.0, 1.0);
}

// How far each effect moves a colour towards black (light appearance) or white (dark).
double effectAmount(NSColorSystemEffect effect) {
    switch (effect) {
    case NSColorSystemEffectPressed:
        return 0.15;
    case NSColorSystemEffectDeepPressed:
        return 0.3;
    case NSColorSystemEffectRollover:
        return 0.08;
    default:
        return 0;
    }
}

} // namespace

bool isGraySpace(ColorSpaceId space) {
    return space == ColorSpaceId::GenericGray || space == ColorSpaceId::DeviceGray ||
           space == ColorSpaceId::GenericGamma22Gray || space == ColorSpaceId::ExtendedGray;
}

bool isExtendedSpace(ColorSpaceId space) {
    return space == ColorSpaceId::ExtendedSRGB || space == ColorSpaceId::ExtendedGray;
}

double luminance(const Rgba& color) {
    return 0.299 * color.red + 0.587 * color.green + 0.114 * color.blue;
}

Rgba convertComponents(const Rgba& color, ColorSpaceId space) {
    Rgba result = color;
    if (isGraySpace(space)) {
        const double white = luminance(color);
        result = Rgba { white, white, white, color.alpha };
    }
    if (!isExtendedSpace(space)) {
        result.red = clamp01(result.red);
        result.green = clamp01(result.green);
        result.blue = clamp01(result.blue);
    }
    result.alpha = clamp01(result.alpha);
    return result;
}

Rgba blend(const Rgba& from, const Rgba& to, double fraction) {
    const double f = clamp01(fraction);
    auto mix = [f](double a, double b) { return a + (b - a) * f; };
    return Rgba { mix(from.red, to.red), mix(from.green, to.green), mix(from.blue, to.blue),
                  mix(from.alpha, to.alpha) };
}

Rgba applyEffect(const Rgba& color, NSColorSystemEffect effect, bool dark) {
    if (effect == NSColorSystemEffectDisabled)
        return Rgba { color.red, color.green, color.blue, color.alpha * 0.5 };
    const Rgba target = dark ? Rgba { 1, 1, 1, color.alpha } : Rgba { 0, 0, 0, color.alpha };
    return blend(color, target, effectAmount(effect));
}

double relativeLuminance(const QColor& color) {
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
}

bool isDarkGround(const QColor& color) {
    return relativeLuminance(color) < 0.18;
}

double contrastRatio(const QColor& one, const QColor& other) {
    const double a = relativeLuminance(one);
    const double b = relativeLuminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor readableOn(const QColor& ink, const QColor& ground, double ratio) {
    QColor shown = ink.toHsl();
    const int step = isDarkGround(ground) ? 4 : -4;
    while (contrastRatio(shown, ground) < ratio) {
        const int lightness = shown.lightness() + step;
        if (lightness < 0 || lightness > 255)
            return isDarkGround(ground) ? QColor(Qt::white) : QColor(Qt::black);
        shown.setHsl(shown.hslHue(), shown.hslSaturation(), lightness, shown.alpha());
    }
    return shown.toRgb();
}

QColor toQColor(const Rgba& color) {
    return QColor::fromRgbF(static_cast<float>(clamp01(color.red)), static_cast<float>(clamp01(color.green)),
                            static_cast<float>(clamp01(color.blue)),
                            static_cast<float>(clamp01(color.alpha)));
}

Rgba fromQColor(const QColor& color) {
    const QColor rgb = color.toRgb();
    return Rgba { rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF() };
}

} // namespace cocoa::drawing
