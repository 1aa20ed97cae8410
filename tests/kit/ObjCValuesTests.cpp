#include "bridge/support/ObjCValues.h"
#include "platform/rendo/core/CoreGeometry.h"
#include "tests/kit/KitTest.h"

namespace kivo::test {
namespace {

using ObjCValuesTest = KitTest;

id nsData(const std::string& bytes) {
    return objc::send<id>(NSClassFromString("NSData"), "dataWithBytes:length:"_sel,
                          static_cast<const void*>(bytes.data()), NSUInteger(bytes.size()));
}

TEST_F(ObjCValuesTest, ColoursGoToAppKitInTheCalibratedSpace) {
    struct Case {
        rendo::Color color;
        double red, green, blue, alpha;
    };
    const Case cases[] = {
        { rendo::RGB(255, 0, 0), 1, 0, 0, 1 },
        { rendo::RGB(0, 51, 102, 255), 0, 0.2, 0.4, 0 },
        { rendo::RGB(255, 255, 255, 127), 1, 1, 1, 1 - 127 / 255.0 },
    };
    for (const Case& c : cases) {
        id color = KIVO::NSColor(c.color);
        CGFloat red = -1, green = -1, blue = -1, alpha = -1;
        objc::send<void>(color, "getRed:green:blue:alpha:"_sel, &red, &green, &blue, &alpha);
        EXPECT_DOUBLE_EQ(red, c.red);
        EXPECT_DOUBLE_EQ(green, c.green);
        EXPECT_DOUBLE_EQ(blue, c.blue);
        EXPECT_DOUBLE_EQ(alpha, c.alpha);
        EXPECT_EQ(objc::send<id>(color, "colorSpace"_sel),
                  objc::send<id>(NSClassFromString("NSColorSpace"), "genericRGBColorSpace"_sel))
            << "calibrated RGB is the generic RGB space";
    }
}

TEST_F(ObjCValuesTest, MemoryBlocksCopyTheBytesAndLeaveOutEmptyData) {
    auto block = KIVO::rendoMemoryBlock(nsData(std::string("a\0b", 3)));
    ASSERT_TRUE(block);
    EXPECT_EQ(block->Size(), 3);
    EXPECT_EQ(block->UInt8Value(1), 0);
    EXPECT_EQ(block->UInt8Value(2), 'b');
    EXPECT_FALSE(KIVO::rendoMemoryBlock(nsData("")));
    EXPECT_FALSE(KIVO::rendoMemoryBlock(nil));
}

TEST_F(ObjCValuesTest, StringValuesOfCoreGeometryBooleansAndTheRest) {
    struct Case {
        rendo::Variant value;
        const char* text;
    };
    const Case cases[] = {
        { rendo::New<rendo::core::Size>(300, 200), "{300 x 200}" },
        { rendo::New<rendo::core::Point>(10.5, -20), "{10.5 x -20}" },
        { rendo::New<rendo::core::Rect>(10, 20, 300, 200), "{{10 x 20} {300 x 200}}" },
        { true, "YES" },
        { false, "NO" },
        { rendo::Variant(), "" },
        { "a String", "a String" },
        { std::int64_t(42), "42" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(KIVO::stringValue(c.value).str(), c.text);
}

} // namespace
} // namespace kivo::test
