#pragma once

// Direct access to a bitmap picture's pixels. Colours carry the framework's transparency: 0 opaque to
// 255 invisible. A picture without alpha channel ignores the transparency of colours written to it
// and reads back opaque (its transparency lives in its Mask). Coordinates outside the picture raise
// OutOfBoundsException.

#include "platform/rendo/core/Color.h"
#include "platform/rendo/core/Object.h"

#include <array>
#include <vector>

namespace rendo {

class Picture;

class RGBSurface : public Object {
public:
    // InvalidArgumentException for Nil or a picture of several bitmaps.
    explicit RGBSurface(Ref<Picture> picture);

    Color Pixel(int x, int y) const;
    void setPixel(int x, int y, Color color);

    // Replaces every red, green and blue value v by map[v] (clamped to 0..255); transparency stays.
    // Each map has 256 entries, else InvalidArgumentException.
    void Transform(const std::vector<int>& map);
    void Transform(const std::vector<int>& redMap, const std::vector<int>& greenMap,
                   const std::vector<int>& blueMap);
    // Paints the area of pixels of (x, y)'s colour that touch it, across edges not corners.
    void FloodFill(int x, int y, Color color);

private:
    using ChannelMap = std::array<int, 256>;
    static ChannelMap checkedMap(const std::vector<int>& map);
    void checkInside(int x, int y) const;

    Ref<Picture> m_picture;
};

} // namespace rendo
