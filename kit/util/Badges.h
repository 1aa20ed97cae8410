#pragma once

// Badge pictures: a short label on a pill of colour (a circle when the label is short), in six
// styles, rendered at 1x and 2x into one picture. Main thread; keeps no state.
//
// | style        | pill          | extra                                        | margin |
// |--------------|---------------|----------------------------------------------|--------|
// | noBackground | none          | the vertical padding is ignored              | 0      |
// | flat         | filled        |                                              | 0      |
// | bordered     | filled        | outline in the text colour                   | 0      |
// | dropShadow   | filled        | shadow (0, -1), blur 3 × scale               | 4      |
// | glow         | filled        | shadow of the pill colour, blur 3 × scale    | 4      |
// | cutout       | filled        | the label's pixels are cleared from the pill | 0      |
//
// The margin widens and heightens the picture around the centred pill, for the shadow or glow.

#include "platform/rendo/core/Color.h"
#include "platform/rendo/graphics/Picture.h"

#include <cstdint>

namespace KIVO {

enum class VqBadgeStyle : std::int64_t {
    noBackground = 0,
    flat = 1,
    bordered = 2,
    dropShadow = 3,
    glow = 4,
    cutout = 5
};

// Nil for a label of only white space; otherwise the untrimmed label, measured and drawn in the
// font (a family name or a framework name such as "SmallSystem"). The picture holds a 1x bitmap of
// its own size and a 2x bitmap of twice the pixels, drawn when first needed.
// The size in points of the picture VqMakeBadge makes of these values, measured without drawing.
struct VqBadgeSize {
    double width;
    double height;
};
VqBadgeSize VqMeasureBadge(const rendo::String& label, const rendo::String& fontName, double fontSize,
                           bool bold, VqBadgeStyle style, double padVertical, double padHorizontal);

rendo::Ref<rendo::Picture> VqMakeBadge(const rendo::String& label, const rendo::String& fontName,
                                       double fontSize, rendo::Color backColor, rendo::Color foreColor,
                                       bool bold, VqBadgeStyle style, double padVertical,
                                       double padHorizontal);

} // namespace KIVO
