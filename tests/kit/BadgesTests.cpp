// Badge pictures: their sizes per style, their two renderings, and the pixels the styles leave.

#include "kit/util/Badges.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/graphics/RGBSurface.h"
#include "tests/kit/KitTest.h"

#include <cmath>

namespace kivo::test {
namespace {

using KIVO::VqBadgeStyle;

const rendo::Color kPillRed = rendo::RGB(220, 0, 0);
const rendo::Color kTextWhite = rendo::RGB(255, 255, 255);

rendo::Ref<rendo::Picture> badge(const rendo::String& label, VqBadgeStyle style, double fontSize = 12,
                                 double padVertical = 4, double padHorizontal = 10) {
    return KIVO::VqMakeBadge(label, "System", fontSize, kPillRed, kTextWhite, true, style, padVertical,
                             padHorizontal);
}

struct TextMeasure {
    double width;
    double height;
};

TextMeasure measured(const rendo::String& label, double fontSize = 12) {
    const auto scratch = rendo::New<rendo::Picture>(10, 10);
    const auto g = scratch->Graphics();
    g->setFontName("System");
    g->setFontSize(fontSize);
    g->setBold(true);
    return { g->StringWidth(label), g->TextHeight() };
}

rendo::Color badgePixel(const rendo::Ref<rendo::Picture>& picture, int bitmap, int x, int y) {
    return picture->IndexedImage(bitmap)->RGBSurface()->Pixel(x, y);
}

TEST(Badges, OnlyWhiteSpaceMakesNoBadge) {
    EXPECT_EQ(badge("   ", VqBadgeStyle::flat), nullptr);
    EXPECT_EQ(badge("", VqBadgeStyle::flat), nullptr);
}

TEST(Badges, SizesPerStyle) {
    const TextMeasure text = measured(" New ");
    const int pillHeight = int(std::ceil(text.height + 4));
    const int pillWidth = int(std::ceil(std::max(text.width + 10, text.height + 4)));
    struct Case {
        VqBadgeStyle style;
        int width;
        int height;
    } cases[] = {
        { VqBadgeStyle::noBackground, int(std::ceil(std::max(text.width + 10, text.height))),
          int(std::ceil(text.height)) },
        { VqBadgeStyle::flat, pillWidth, pillHeight },
        { VqBadgeStyle::bordered, pillWidth, pillHeight },
        { VqBadgeStyle::dropShadow, pillWidth + 4, pillHeight + 4 },
        { VqBadgeStyle::glow, pillWidth + 4, pillHeight + 4 },
        { VqBadgeStyle::cutout, pillWidth, pillHeight },
    };
    for (const Case& c : cases) {
        // Leading and trailing spaces are measured with the label.
        const auto picture = badge(" New ", c.style);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Width(), c.width) << int(c.style);
        EXPECT_EQ(picture->Height(), c.height) << int(c.style);
        ASSERT_EQ(picture->ImageCount(), 2);
        EXPECT_EQ(picture->IndexedImage(0)->Width(), c.width);
        EXPECT_EQ(picture->IndexedImage(0)->Height(), c.height);
        EXPECT_EQ(picture->IndexedImage(1)->Width(), 2 * c.width);
        EXPECT_EQ(picture->IndexedImage(1)->Height(), 2 * c.height);
    }
}

TEST(Badges, AShortLabelMakesACircle) {
    const auto picture = badge("1", VqBadgeStyle::flat, 12, 8, 2);
    EXPECT_EQ(picture->Width(), picture->Height());
}

TEST(Badges, AShadowedPillSitsCentredInItsMargin) {
    const auto picture = badge("Updated", VqBadgeStyle::dropShadow);
    const int middle = picture->Width() / 2;
    EXPECT_EQ(badgePixel(picture, 0, middle, 2), kPillRed) << "the pill's top lies 2 below the picture's";
    EXPECT_EQ(badgePixel(picture, 0, middle, 0).Transparency(), 255);
    const auto glow = badge("Updated", VqBadgeStyle::glow);
    EXPECT_EQ(badgePixel(glow, 1, glow->IndexedImage(1)->Width() / 2, 4), kPillRed);
    // The glow is the pill's colour, half seen, left and right of the pill.
    const rendo::Color halo = badgePixel(glow, 1, 2, glow->IndexedImage(1)->Height() / 2);
    EXPECT_GT(halo.Red(), halo.Green());
    EXPECT_GT(halo.Transparency(), 0);
}

// Glyph pixels cut out of the pill are fully transparent; the rest of the pill keeps its colour.
TEST(Badges, TheCutoutLabelErasesThePill) {
    for (int bitmap : { 0, 1 }) {
        const auto flat = badge("MW", VqBadgeStyle::flat, 24)->IndexedImage(bitmap);
        const auto cutout = badge("MW", VqBadgeStyle::cutout, 24)->IndexedImage(bitmap);
        int cleared = 0;
        int white = 0;
        const int top = cutout->Height() / 4;
        for (int y = top; y < cutout->Height() - top; ++y)
            for (int x = cutout->Width() / 4; x < cutout->Width() * 3 / 4; ++x) {
                const rendo::Color shown = cutout->RGBSurface()->Pixel(x, y);
                EXPECT_TRUE(shown.Transparency() == 255 || shown.Red() > 150) << x << "," << y;
                cleared += shown.Transparency() == 255;
                white += flat->RGBSurface()->Pixel(x, y) == kTextWhite;
            }
        EXPECT_GT(cleared, 0) << bitmap;
        EXPECT_GE(cleared, white / 2) << "the glyphs are cleared where the flat badge draws them";
        EXPECT_EQ(cutout->RGBSurface()->Pixel(cutout->Width() / 2, 1), kPillRed);
    }
}

} // namespace
} // namespace kivo::test
