#pragma once

// Pictures to draw on and pixels to look at, for the graphics tests.

#include "platform/rendo/core/Color.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/graphics/RGBSurface.h"

#include <gtest/gtest.h>

#include <ostream>

namespace rendo {
inline void PrintTo(const Color& color, std::ostream* out) {
    *out << color.ToString().str();
}
} // namespace rendo

namespace kivo::test {

inline const rendo::Color kRed = rendo::RGB(255, 0, 0);
inline const rendo::Color kBlue = rendo::RGB(0, 0, 255);
inline const rendo::Color kGreen = rendo::RGB(0, 255, 0);
inline const rendo::Color kWhite = rendo::RGB(255, 255, 255);
inline const rendo::Color kClear = rendo::RGB(0, 0, 0, 255);

inline rendo::Color pixel(const rendo::Ref<rendo::Picture>& picture, int x, int y) {
    const rendo::Color color = picture->RGBSurface()->Pixel(x, y);
    // Fully transparent pixels have no colour left to compare.
    return color.Transparency() == 255 ? kClear : color;
}

// A transparent picture with red as the drawing colour.
class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        picture = rendo::New<rendo::Picture>(20, 20);
        g = picture->Graphics();
        g->setDrawingColor(kRed);
    }

    rendo::Color at(int x, int y) const { return pixel(picture, x, y); }

    rendo::Ref<rendo::Picture> picture;
    rendo::Ref<rendo::Graphics> g;
};

} // namespace kivo::test
