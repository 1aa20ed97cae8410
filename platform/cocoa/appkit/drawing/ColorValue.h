#pragma once

// The colour arithmetic of NSColor: components in a colour space, conversions between spaces,
// blending and the system effects.
//
// RGB spaces are not colour-managed here, as the desktop is not: converting between generic, device
// and sRGB keeps the numbers, so a colour made from components reads back the same components in
// every RGB space. Grey turns into equal red, green and blue; RGB turns into grey by luminance.
// Only the extended spaces keep components outside 0...1.

#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"

#include <QColor>

namespace cocoa::drawing {

enum class ColorSpaceId {
    GenericRGB,
    DeviceRGB,
    SRGB,
    ExtendedSRGB,
    DisplayP3,
    GenericGray,
    DeviceGray,
    GenericGamma22Gray,
    ExtendedGray,
};

bool isGraySpace(ColorSpaceId space);
bool isExtendedSpace(ColorSpaceId space);

// Red, green, blue and alpha; a grey colour keeps its white in all three.
struct Rgba {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;
    bool operator==(const Rgba&) const = default;
};

// The components as they read in `space` (grey by luminance, clamped unless extended).
Rgba convertComponents(const Rgba& color, ColorSpaceId space);
double luminance(const Rgba& color);

// `fraction` of the way from `from` to `to`, every component; fraction is clamped to 0...1.
Rgba blend(const Rgba& from, const Rgba& to, double fraction);

// What a system effect does to a colour in a light or a dark appearance.
Rgba applyEffect(const Rgba& color, NSColorSystemEffect effect, bool dark);

// The relative luminance of an opaque sRGB colour (0 to 1) and the contrast ratio of two such colours
// (1 to 21), as the WCAG measures them.
double relativeLuminance(const QColor& color);
double contrastRatio(const QColor& one, const QColor& other);
// Whether light text reads on `color`.
bool isDarkGround(const QColor& color);
// `ink` as it reads on `ground`: itself when it stands out by `ratio`, else the nearest colour of its
// hue, darker on a light ground and lighter on a dark one, that does.
QColor readableOn(const QColor& ink, const QColor& ground, double ratio);

QColor toQColor(const Rgba& color);
Rgba fromQColor(const QColor& color);

} // namespace cocoa::drawing
