#include "tests/cocoa/graphics/GraphicsTest.h"

#include <QColorSpace>

#include <cstring>
#include <vector>

namespace kivo::test {

namespace {

class BitmapContextTest : public GraphicsTest {};

enum class Space { None, Gray, RGB, CMYK };

SpacePtr spaceOf(Space space) {
    switch (space) {
    case Space::Gray:
        return SpacePtr(CGColorSpaceCreateDeviceGray());
    case Space::RGB:
        return SpacePtr(CGColorSpaceCreateDeviceRGB());
    case Space::CMYK:
        return SpacePtr(CGColorSpaceCreateDeviceCMYK());
    default:
        return nullptr;
    }
}

struct FormatCase {
    const char* name;
    Space space;
    std::size_t bitsPerComponent;
    CGBitmapInfo info;
    std::size_t bytesPerPixel; // 0: CoreGraphics refuses the combination
    QColor fill;
    QColor expected; // how the fill reads back
};

const QColor kGray(128, 128, 128);
const QColor kBlack(0, 0, 0);

const FormatCase kFormats[] = {
    { "RGB 8 premultiplied last", Space::RGB, 8, kCGImageAlphaPremultipliedLast, 4, kRed, kRed },
    { "RGB 8 none skip last", Space::RGB, 8, kCGImageAlphaNoneSkipLast, 4, kRed, kRed },
    { "RGB 8 premultiplied first", Space::RGB, 8, kCGImageAlphaPremultipliedFirst, 4, kRed, kRed },
    { "RGB 8 premultiplied first little", Space::RGB, 8,
      kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Little, 4, kRed, kRed },
    { "RGB 8 none skip first little", Space::RGB, 8, kCGImageAlphaNoneSkipFirst | kCGBitmapByteOrder32Little,
      4, kRed, kRed },
    { "RGB 16 premultiplied last", Space::RGB, 16, kCGImageAlphaPremultipliedLast, 8, kRed, kRed },
    { "RGB 16 little none skip last", Space::RGB, 16, kCGImageAlphaNoneSkipLast | kCGBitmapByteOrder16Little,
      8, kRed, kRed },
    { "RGB 32 float premultiplied last", Space::RGB, 32,
      kCGImageAlphaPremultipliedLast | kCGBitmapFloatComponents, 16, kRed, kRed },
    { "RGB 32 float little none skip last", Space::RGB, 32,
      kCGImageAlphaNoneSkipLast | kCGBitmapFloatComponents | kCGBitmapByteOrder32Little, 16, kRed, kRed },
    { "grey 8", Space::Gray, 8, kCGImageAlphaNone, 1, kGray, kGray },
    { "grey 8 alpha only", Space::Gray, 8, kCGImageAlphaOnly, 1, kRed, kBlack },
    { "grey 8 with alpha", Space::Gray, 8, kCGImageAlphaPremultipliedLast, 2, kGray, kGray },
    { "grey 16", Space::Gray, 16, kCGImageAlphaNone, 2, kGray, kGray },
    { "grey 32 float", Space::Gray, 32, kCGImageAlphaNone | kCGBitmapFloatComponents, 4, kGray, kGray },
    { "alpha only without a space", Space::None, 8, kCGImageAlphaOnly, 1, kRed, kBlack },
    { "CMYK 8", Space::CMYK, 8, kCGImageAlphaNone, 4, kRed, kRed },
    { "CMYK 16", Space::CMYK, 16, kCGImageAlphaNone, 8, kRed, kRed },
    { "RGB 8 without alpha (24 bits)", Space::RGB, 8, kCGImageAlphaNone, 0, {}, {} },
    { "RGB 8 unpremultiplied", Space::RGB, 8, kCGImageAlphaLast, 0, {}, {} },
    { "RGB 32 without the float flag", Space::RGB, 32, kCGImageAlphaPremultipliedLast, 0, {}, {} },
    { "RGB 16 with a 32-bit byte order",
      Space::RGB,
      16,
      kCGImageAlphaPremultipliedLast | kCGBitmapByteOrder32Little,
      0,
      {},
      {} },
    { "grey 16 alpha only", Space::Gray, 16, kCGImageAlphaOnly, 0, {}, {} },
    { "no space with colour", Space::None, 8, kCGImageAlphaPremultipliedLast, 0, {}, {} },
};

} // namespace

// Each format paints where it should (the bottom-left quadrant, y up) and reads back in its colour;
// the combinations CoreGraphics refuses give NULL.
TEST_F(BitmapContextTest, FormatsPaintInTheirLayoutOrAreRefused) {
    for (const FormatCase& format : kFormats) {
        SCOPED_TRACE(format.name);
        SpacePtr space = spaceOf(format.space);
        ContextPtr context(CGBitmapContextCreate(nullptr, 8, 8, format.bitsPerComponent,
                                                 8 * std::max<std::size_t>(format.bytesPerPixel, 1),
                                                 space.get(), format.info));
        if (format.bytesPerPixel == 0) {
            EXPECT_EQ(context, nullptr);
            continue;
        }
        ASSERT_NE(context, nullptr);
        EXPECT_EQ(CGBitmapContextGetBytesPerRow(context.get()), 8 * format.bytesPerPixel);
        EXPECT_EQ(CGBitmapContextGetBitsPerPixel(context.get()), 8 * format.bytesPerPixel);
        EXPECT_EQ(CGBitmapContextGetBitmapInfo(context.get()), format.info);
        CGContextSetRGBFillColor(context.get(), format.fill.redF(), format.fill.greenF(), format.fill.blueF(),
                                 1);
        CGContextFillRect(context.get(), CGRectMake(0, 0, 4, 4));
        QImage image = pixels(context.get());
        EXPECT_TRUE(near(image.pixelColor(1, 6), format.expected));
        EXPECT_FALSE(near(image.pixelColor(6, 1), format.expected));
    }
}

// The bytes are where the layout says: alpha first in memory for the default byte order, the 32-bit
// little-endian order reversed, 16-bit components big-endian by default.
TEST_F(BitmapContextTest, BytesFollowTheByteOrder) {
    struct Case {
        const char* name;
        std::size_t bitsPerComponent;
        CGBitmapInfo info;
        std::vector<unsigned char> bytes; // of one pixel filled with opaque red
    } cases[] = {
        { "premultiplied last", 8, kCGImageAlphaPremultipliedLast, { 255, 0, 0, 255 } },
        { "premultiplied first", 8, kCGImageAlphaPremultipliedFirst, { 255, 255, 0, 0 } },
        { "premultiplied last, 32 little",
          8,
          kCGImageAlphaPremultipliedLast | kCGBitmapByteOrder32Little,
          { 255, 0, 0, 255 } },
        { "premultiplied first, 32 little",
          8,
          kCGImageAlphaPremultipliedFirst | kCGBitmapByteOrder32Little,
          { 0, 0, 255, 255 } },
        { "16 bits, default order", 16, kCGImageAlphaPremultipliedLast, { 255, 255, 0, 0, 0, 0, 255, 255 } },
    };
    SpacePtr space(CGColorSpaceCreateDeviceRGB());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> memory(c.bytes.size() * 4, 7);
        ContextPtr context(CGBitmapContextCreate(memory.data(), 2, 2, c.bitsPerComponent, c.bytes.size() * 2,
                                                 space.get(), c.info));
        ASSERT_NE(context, nullptr);
        EXPECT_EQ(CGBitmapContextGetData(context.get()), memory.data());
        CGContextSetRGBFillColor(context.get(), 1, 0, 0, 1);
        CGContextFillRect(context.get(), CGRectMake(0, 0, 2, 2));
        EXPECT_EQ(std::vector<unsigned char>(memory.begin(), memory.begin() + c.bytes.size()), c.bytes);
    }
}

// Grey with alpha used to be made alpha-only; it must keep the grey channel, premultiplied, in the
// first of two bytes.
TEST_F(BitmapContextTest, GreyWithAlphaKeepsTheGreyChannel) {
    SpacePtr gray(CGColorSpaceCreateDeviceGray());
    unsigned char memory[4 * 2] = {};
    ContextPtr context(CGBitmapContextCreate(memory, 4, 1, 8, 8, gray.get(), kCGImageAlphaPremultipliedLast));
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(CGBitmapContextGetBitsPerPixel(context.get()), 16u);
    CGContextSetGrayFillColor(context.get(), 1, 0.5);
    CGContextFillRect(context.get(), CGRectMake(0, 0, 2, 1));
    CGContextSetGrayFillColor(context.get(), 0.5, 1);
    CGContextFillRect(context.get(), CGRectMake(2, 0, 2, 1));
    EXPECT_NEAR(memory[0], 128, 1); // white at half alpha, premultiplied
    EXPECT_NEAR(memory[1], 128, 1);
    EXPECT_NEAR(memory[4], 128, 1); // opaque mid grey
    EXPECT_EQ(memory[5], 255);
}

TEST_F(BitmapContextTest, BadSizesAndRowsAreRefused) {
    SpacePtr space(CGColorSpaceCreateDeviceRGB());
    EXPECT_EQ(CGBitmapContextCreate(nullptr, 0, 4, 8, 0, space.get(), kCGImageAlphaPremultipliedLast),
              nullptr);
    EXPECT_EQ(CGBitmapContextCreate(nullptr, 4, 0, 8, 0, space.get(), kCGImageAlphaPremultipliedLast),
              nullptr);
    EXPECT_EQ(CGBitmapContextCreate(nullptr, 4, 4, 8, 15, space.get(), kCGImageAlphaPremultipliedLast),
              nullptr);
    ContextPtr computed(
        CGBitmapContextCreate(nullptr, 5, 4, 8, 0, space.get(), kCGImageAlphaPremultipliedLast));
    ASSERT_NE(computed, nullptr);
    EXPECT_GE(CGBitmapContextGetBytesPerRow(computed.get()), 20u);
    EXPECT_EQ(CGBitmapContextGetWidth(computed.get()), 5u);
    EXPECT_EQ(CGBitmapContextGetHeight(computed.get()), 4u);
    EXPECT_EQ(CGBitmapContextGetColorSpace(computed.get()), space.get());
}

TEST_F(BitmapContextTest, SnapshotImageDescribesTheBitmap) {
    SpacePtr space = namedSpace(kCGColorSpaceDisplayP3);
    ContextPtr context(
        CGBitmapContextCreate(nullptr, 6, 3, 16, 48, space.get(), kCGImageAlphaPremultipliedLast));
    ASSERT_NE(context, nullptr);
    ImagePtr image(CGBitmapContextCreateImage(context.get()));
    EXPECT_EQ(CGImageGetWidth(image.get()), 6u);
    EXPECT_EQ(CGImageGetHeight(image.get()), 3u);
    EXPECT_EQ(CGImageGetBitsPerComponent(image.get()), 16u);
    EXPECT_EQ(CGImageGetBitsPerPixel(image.get()), 64u);
    EXPECT_EQ(CGImageGetBytesPerRow(image.get()), 48u);
    EXPECT_EQ(CGImageGetAlphaInfo(image.get()), kCGImageAlphaPremultipliedLast);
    EXPECT_EQ(CGImageGetColorSpace(image.get()), space.get());
    const QColorSpace named = cocoa::toQImage(image.get()).colorSpace();
    EXPECT_EQ(named.description(), "Display P3");
    EXPECT_EQ(named.primaries(), QColorSpace::Primaries::DciP3D65);
}

// Drawing after the snapshot does not change the image.
TEST_F(BitmapContextTest, SnapshotIsACopy) {
    ContextPtr context = rgbaContext(4, 4);
    ImagePtr before(CGBitmapContextCreateImage(context.get()));
    CGContextSetRGBFillColor(context.get(), 1, 0, 0, 1);
    CGContextFillRect(context.get(), CGRectMake(0, 0, 4, 4));
    EXPECT_TRUE(near(cocoa::toQImage(before.get()).pixelColor(1, 1), kClear));
    EXPECT_TRUE(near(pixelAt(context.get(), 1, 1), kRed));
}

TEST_F(BitmapContextTest, NullContextIsIgnored) {
    CGContextFillRect(nullptr, CGRectMake(0, 0, 1, 1));
    CGContextSaveGState(nullptr);
    EXPECT_EQ(CGBitmapContextGetData(nullptr), nullptr);
    EXPECT_EQ(CGBitmapContextCreateImage(nullptr), nullptr);
    EXPECT_TRUE(CGAffineTransformIsIdentity(CGContextGetCTM(nullptr)));
}

} // namespace kivo::test
