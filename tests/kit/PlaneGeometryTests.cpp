#include "kit/util/Bits.h"
#include "kit/util/PlaneGeometry.h"

#include <gtest/gtest.h>

namespace kivo::test {
namespace {

TEST(Bits, TestsAndChangesOnlyWholeMasks) {
    EXPECT_TRUE(KIVO::hasBitSet(12345, 0));
    EXPECT_TRUE(KIVO::hasBitSet(6, 4));
    EXPECT_FALSE(KIVO::hasBitSet(4, 6));
    struct Case {
        std::uint64_t value, mask;
        bool on;
        std::uint64_t result;
    };
    const Case cases[] = {
        { 0, 6, true, 6 },
        { 7, 6, false, 1 },
        { 5, 6, false, 5 },
        { 5, 4, false, 1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(KIVO::setBit(c.value, c.mask, c.on), c.result) << c.value << " " << c.mask << " " << c.on;
}

TEST(PlaneGeometry, AnglesDistancesAndPointsFromACentre) {
    struct Case {
        double x, y, angle;
    };
    const Case cases[] = { { 1, 0, 0 },    { 0, 1, 90 },   { -1, 0, 180 },
                           { 0, -1, 270 }, { 1, -1, 315 }, { 0, 0, 0 } };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(KIVO::pointAngle(0, 0, c.x, c.y), c.angle) << c.x << ", " << c.y;
    EXPECT_DOUBLE_EQ(KIVO::pointDistance(1, 2, 4, 6), 5);
    const Foundation::NSPoint point = KIVO::NSPointFromCenter(10, 10, 5, 90);
    EXPECT_NEAR(point.x, 10, 1e-12);
    EXPECT_DOUBLE_EQ(point.y, 15);
}

TEST(PlaneGeometry, SizesScaleToFitInWholePoints) {
    struct Case {
        double width, height, boundsWidth, boundsHeight;
        bool noEnlarge;
        double fittedWidth, fittedHeight;
    };
    const Case cases[] = {
        { 200, 100, 50, 50, false, 50, 25 }, { 100, 200, 50, 50, false, 25, 50 },
        { 10, 10, 100, 50, true, 10, 10 },   { 10, 10, 100, 50, false, 50, 50 },
        { 30, 20, 20, 20, false, 20, 13 },
    };
    for (const Case& c : cases) {
        const Foundation::NSSize fitted =
            KIVO::NSSizeScaleToFitWithin(Foundation::NSMakeSize(c.width, c.height),
                                         Foundation::NSMakeSize(c.boundsWidth, c.boundsHeight), c.noEnlarge);
        EXPECT_EQ(fitted.width, c.fittedWidth) << c.width << " x " << c.height;
        EXPECT_EQ(fitted.height, c.fittedHeight) << c.width << " x " << c.height;
    }
}

TEST(PlaneGeometry, HitTestsNameTheBandUnderThePoint) {
    struct Case {
        double x, y;
        bool inside;
        std::int64_t code;
        double offsetX, offsetY;
    };
    const Case cases[] = {
        { 5, 5, true, 9, 5, 5 },      { 95, 95, true, 36, -5, -5 }, { 50, 50, true, 18, 50, 50 },
        { 100, 100, true, 36, 0, 0 }, { 14, 50, true, 10, 14, 50 }, { 50, 2, true, 17, 50, 2 },
        { 101, 50, false, 0, 0, 0 },  { 50, -1, false, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        KIVO::VqRectHitTestResult result { .bandCode = 99, .offsetX = 99, .offsetY = 99, .userValue = 7 };
        EXPECT_EQ(KIVO::VqRectCornerHitTest(c.x, c.y, 0, 0, 100, 100, 14, result), c.inside)
            << c.x << ", " << c.y;
        EXPECT_EQ(result.bandCode, c.code) << c.x << ", " << c.y;
        EXPECT_EQ(result.offsetX, c.offsetX) << c.x << ", " << c.y;
        EXPECT_EQ(result.offsetY, c.offsetY) << c.x << ", " << c.y;
        EXPECT_EQ(result.userValue, 7) << "the caller's value is never written";
    }
    KIVO::VqRectHitTestResult thin;
    KIVO::VqRectCornerHitTest(5, 5, 0, 0, 10, 10, 14, thin);
    EXPECT_EQ(thin.bandCode, 9) << "a rectangle within twice the margin reports top and left";
}

TEST(PlaneGeometry, HitTestResultsTravelAsBytesInEitherOrder) {
    const KIVO::VqRectHitTestResult result { .bandCode = 9, .offsetX = 1.5, .offsetY = -2, .userValue = 1 };
    const rendo::String little = result.StringValue(true);
    ASSERT_EQ(little.bytes().size(), 32u);
    EXPECT_EQ(little.bytes()[0], 9) << "little endian puts the low byte first";
    const rendo::String big = result.StringValue(false);
    EXPECT_EQ(big.bytes()[7], 9);
    KIVO::VqRectHitTestResult back;
    back.setStringValue(false, big);
    EXPECT_EQ(back.bandCode, 9);
    EXPECT_EQ(back.offsetX, 1.5);
    EXPECT_EQ(back.offsetY, -2);
    EXPECT_EQ(back.userValue, 1);
    back.EndianSwap();
    EXPECT_EQ(back.StringValue(true).bytes(), big.bytes());
    EXPECT_THROW(back.setStringValue(true, "short"), rendo::InvalidArgumentException);
}

} // namespace
} // namespace kivo::test
