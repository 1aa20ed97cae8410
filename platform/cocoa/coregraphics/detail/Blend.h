#pragma once

// CoreGraphics' blend modes on Qt: most have a Qt composition mode; hue, saturation, colour,
// luminosity and plus-darker are computed here, pixel by pixel, on images Qt has painted.

#include "platform/cocoa/coregraphics/CGBase.h"

#include <QImage>
#include <QPainter>

#include <optional>

namespace cocoa::cg {

bool isBlendMode(std::int32_t value);

// Null for the modes blendImages computes.
std::optional<QPainter::CompositionMode> compositionMode(CGBlendMode mode);

// `source` blended onto `destination` (the same size), premultiplied ARGB32.
QImage blendImages(const QImage& destination, const QImage& source, CGBlendMode mode);

} // namespace cocoa::cg
