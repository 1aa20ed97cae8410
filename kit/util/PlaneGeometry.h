#pragma once

// Points, angles, fitting sizes and the band of a rectangle under the pointer. Pure functions.

#include "bridge/core/Geometry.h"
#include "platform/rendo/core/String.h"

#include <cstdint>

namespace KIVO {

double pointDistance(double x1, double y1, double x2, double y2);
// The direction from the first point to the second in degrees, 0 up to 360, turning from the
// positive x axis to the positive y axis (clockwise on a screen whose y grows downward).
double pointAngle(double x1, double y1, double x2, double y2);
// The point `radius` away from the centre in the direction `angle` (degrees, as pointAngle).
Foundation::NSPoint NSPointFromCenter(double centerX, double centerY, double radius, double angle);
// The size scaled by one factor to fit `bounds`, in whole points (rounded down); never enlarged
// with `noEnlarge`.
Foundation::NSSize NSSizeScaleToFitWithin(Foundation::NSSize size, Foundation::NSSize bounds, bool noEnlarge);

// Where the pointer lies in a rectangle: the sum of a vertical and a horizontal band code.
//
// | code | band                           | offset measured from |
// |------|--------------------------------|----------------------|
// | 1    | top: within margin of the top  | the top edge         |
// | 2    | middle                         | the top edge         |
// | 4    | bottom                         | the bottom edge (≤0) |
// | 8    | left                           | the left edge        |
// | 16   | centre                         | the left edge        |
// | 32   | right                          | the right edge (≤0)  |
//
// So 9 is the top-left corner, 18 the interior, 36 the bottom-right corner; 0 is outside.
struct VqRectHitTestResult {
    std::int64_t bandCode { 0 };
    double offsetX { 0 };
    double offsetY { 0 };
    // The caller's own; the hit test never writes it.
    std::int64_t userValue { 0 };

    // The 32 bytes in field order, each field byte-reversed when not little endian.
    rendo::String StringValue(bool littleEndian) const;
    // InvalidArgumentException for a text that is not 32 bytes.
    void setStringValue(bool littleEndian, const rendo::String& bytes);
    // Reverses the bytes of each field.
    void EndianSwap();
};
static_assert(sizeof(VqRectHitTestResult) == 32);

// True, with the bands and offsets, when the point lies in the rectangle (its edges included);
// otherwise False with code and offsets 0. Top and left win where the bands overlap.
bool VqRectCornerHitTest(double x, double y, double left, double top, double width, double height,
                         double margin, VqRectHitTestResult& result);

} // namespace KIVO
