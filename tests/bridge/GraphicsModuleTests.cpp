#include "bridge/core/CoreGraphics.h"
#include "bridge/graphics/CoreAnimation.h"
#include "bridge/graphics/Metal.h"
#include "platform/cocoa/metal/Metal.h"
#include "platform/rendo/graphics/Picture.h"
#include "tests/bridge/BridgeTest.h"
#include "tests/support/ImageFiles.h"

#include <memory>

namespace kivo::test {
namespace {

using GraphicsModuleTest = BridgeTest;

struct Released {
    void operator()(void* object) const { objc_release(reinterpret_cast<id>(object)); }
};
template <typename T> using Owned = std::unique_ptr<T, Released>;

Owned<CGColorSpace> space(const char* name) {
    return Owned<CGColorSpace>(CGColorSpaceCreateWithName(ns(name)));
}

TEST_F(GraphicsModuleTest, BitmapContextsMatchTheirColourSpace) {
    struct Case {
        const char* space;
        std::int64_t bits;
        bool alpha;
        CGBitmapInfo info;
        std::size_t bytesPerPixel;
    };
    const Case cases[] = {
        { kCGColorSpaceSRGB, 8, true, 1, 4 },         { kCGColorSpaceSRGB, 8, false, 5, 4 },
        { kCGColorSpaceSRGB, 16, true, 1, 8 },        { kCGColorSpaceSRGB, 32, true, 257, 16 },
        { kCGColorSpaceGenericGray, 8, false, 0, 1 }, { kCGColorSpaceGenericGray, 8, true, 1, 2 },
        { kCGColorSpaceGenericCMYK, 8, false, 0, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.space) + " " + std::to_string(c.bits) + (c.alpha ? " alpha" : ""));
        Owned<CGContext> context(
            CoreGraphics::CGBitmapContextMake(10, 3, space(c.space).get(), c.bits, c.alpha));
        ASSERT_TRUE(context);
        EXPECT_EQ(CGBitmapContextGetBitmapInfo(context.get()), c.info);
        EXPECT_EQ(CGBitmapContextGetBytesPerRow(context.get()), 10 * c.bytesPerPixel);
    }
}

// Grey with alpha used to make an alpha-only context, which drops the grey of everything drawn.
TEST_F(GraphicsModuleTest, GreyWithAlphaKeepsItsGreyChannel) {
    Owned<CGContext> context(
        CoreGraphics::CGBitmapContextMake(1, 1, space(kCGColorSpaceGenericGray).get(), 8, true));
    ASSERT_TRUE(context);
    CGContextSetGrayFillColor(context.get(), 0.5, 1);
    CGContextFillRect(context.get(), CGRectMake(0, 0, 1, 1));
    auto* pixel = static_cast<const std::uint8_t*>(CGBitmapContextGetData(context.get()));
    EXPECT_NEAR(pixel[0], 128, 1) << "grey";
    EXPECT_EQ(pixel[1], 255) << "alpha";
}

TEST_F(GraphicsModuleTest, AContextThatCannotBeMadeIsLoggedAndRaised) {
    const std::pair<CGColorSpaceRef, std::string> cases[] = {
        { nullptr, "Failed to create CGBitmapContext {w:128 h:64 d:8 bpr:0 cs:nil ac:0" },
        { space(kCGColorSpaceGenericLab).release(),
          "Failed to create CGBitmapContext {w:128 h:64 d:16 bpr:768 cs:" },
    };
    for (const auto& [colorSpace, expected] : cases) {
        Owned<CGColorSpace> owned(colorSpace);
        rendo::System::clearDebugLog();
        std::int64_t bits = colorSpace ? 16 : 8;
        try {
            CoreGraphics::CGBitmapContextMake(128, 64, colorSpace, bits, true);
            ADD_FAILURE() << "no exception for " << expected;
        } catch (const rendo::NilObjectException& failure) {
            std::string message = failure.Message().str();
            EXPECT_EQ(message.substr(0, expected.size()), expected);
            EXPECT_EQ(logLines(), std::vector<std::string> { "CoreGraphics.CGBitmapContextMake " + message });
            if (colorSpace) {
                EXPECT_EQ(message.substr(message.size() - 5), " ac:0");
            }
        }
    }
}

TEST_F(GraphicsModuleTest, ColoursTransformsAndLossyTypes) {
    Owned<CGColor> red(CoreGraphics::CGColorCreate(rendo::RGB(255, 0, 0)));
    const CGFloat* components = CGColorGetComponents(red.get());
    EXPECT_EQ(std::vector<CGFloat>(components, components + 4), (std::vector<CGFloat> { 1, 0, 0, 1 }));
    Owned<CGColor> clear(CoreGraphics::CGColorCreate(rendo::RGB(0, 0, 255, 255)));
    EXPECT_EQ(CGColorGetAlpha(clear.get()), 0);

    EXPECT_EQ(CoreGraphics::CGAffineTransformIdentity(), (CGAffineTransform { 1, 0, 0, 1, 0, 0 }));
    EXPECT_EQ(CoreGraphics::CGAffineTransformMake(1, 2, 3, 4, 5, 6).ty, 6);
    for (const char* lossy : { "public.jpeg", "public.jpeg-2000", "public.heic", "PUBLIC.JPEG" })
        EXPECT_TRUE(CoreGraphics::UTTypeIsLossyFormat(lossy)) << lossy;
    for (const char* lossless : { "public.png", "public.tiff", "" })
        EXPECT_FALSE(CoreGraphics::UTTypeIsLossyFormat(lossless)) << lossless;

    auto picture = rendo::New<rendo::Picture>(4, 4);
    auto graphics = picture->Graphics();
    EXPECT_EQ(CoreGraphics::CGContextInstance(graphics),
              reinterpret_cast<CGContextRef>(graphics->Handle(rendo::Graphics::HandleTypeCGContext)));
    EXPECT_THROW(CoreGraphics::CGContextInstance(nullptr), rendo::NilObjectException);
}

// PNG bytes of a square image, written through ImageIO.
std::string pngOfSize(int size) {
    Owned<CGColorSpace> rgb(CGColorSpaceCreateDeviceRGB());
    Owned<CGContext> context(
        CGBitmapContextCreate(nullptr, size, size, 8, 0, rgb.get(), kCGImageAlphaPremultipliedLast));
    Owned<CGImage> image(CGBitmapContextCreateImage(context.get()));
    id data = objc::send<id>(reinterpret_cast<id>(objc_lookUpClass("NSMutableData")), "data"_sel);
    Owned<CGImageDestination> destination(CGImageDestinationCreateWithData(data, ns("public.png"), 1, nil));
    CGImageDestinationAddImage(destination.get(), image.get(), nil);
    EXPECT_TRUE(CGImageDestinationFinalize(destination.get()));
    return std::string(static_cast<const char*>(objc::send<const void*>(data, "bytes"_sel)),
                       objc::send<NSUInteger>(data, "length"_sel));
}

// An icon file holding one PNG image of each size, in order.
Owned<CGImageSource> iconSource(std::initializer_list<int> sizes) {
    auto little = [](std::string& out, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    std::string header;
    std::string images;
    little(header, 0, 2);
    little(header, 1, 2);
    little(header, static_cast<std::uint32_t>(sizes.size()), 2);
    for (int size : sizes) {
        std::string png = pngOfSize(size);
        header.push_back(static_cast<char>(size % 256));
        header.push_back(static_cast<char>(size % 256));
        little(header, 0, 2);
        little(header, 1, 2);
        little(header, 32, 2);
        little(header, static_cast<std::uint32_t>(png.size()), 4);
        little(header, static_cast<std::uint32_t>(6 + 16 * sizes.size() + images.size()), 4);
        images += png;
    }
    std::string file = header + images;
    return Owned<CGImageSource>(
        CGImageSourceCreateWithData(cocoa::makeNSData(file.data(), file.size()), nil));
}

TEST_F(GraphicsModuleTest, ClosestMatchingSizeTakesTheFirstOfTheNearest) {
    auto icons = iconSource({ 16, 32, 64 });
    ASSERT_EQ(CGImageSourceGetCount(icons.get()), 3u);
    struct Case {
        double width;
        double height;
        std::int64_t index;
    };
    const Case cases[] = {
        { 30, 30, 1 },
        { 24, 24, 0 },
        { 64, 70, 2 },
        { 200000, 64, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CoreGraphics::CGImageSourceClosestMatchingSize(icons.get(),
                                                                 Foundation::NSMakeSize(c.width, c.height)),
                  c.index)
            << c.width << " x " << c.height;
    Owned<CGImageSource> empty(CGImageSourceCreateWithData(cocoa::makeNSData("no image", 8), nil));
    EXPECT_EQ(CoreGraphics::CGImageSourceClosestMatchingSize(empty.get(), Foundation::NSMakeSize(16, 16)), 0);
}

Owned<CGImageSource> sourceOfBytes(const std::string& bytes) {
    return Owned<CGImageSource>(
        CGImageSourceCreateWithData(cocoa::makeNSData(bytes.data(), bytes.size()), nil));
}

// The scan read every image of the source, each skipped to from the start: thousands of frames or
// pages took seconds. It compares the first 32 images only.
TEST_F(GraphicsModuleTest, ClosestMatchingSizeComparesTheFirstImagesOnly) {
    auto pages = sourceOfBytes(tiffOfPages(500)); // page i is i + 1 pixels wide, one high
    struct Case {
        double width;
        std::int64_t index;
    };
    const Case cases[] = { { 20, 19 }, { 32, 31 }, { 400, 31 } };
    for (const Case& c : cases)
        EXPECT_EQ(
            CoreGraphics::CGImageSourceClosestMatchingSize(pages.get(), Foundation::NSMakeSize(c.width, 1)),
            c.index)
            << c.width;
    auto frames = sourceOfBytes(gifOfFrames(2000));
    EXPECT_EQ(CoreGraphics::CGImageSourceClosestMatchingSize(frames.get(), Foundation::NSMakeSize(16, 16)),
              0);
}

TEST_F(GraphicsModuleTest, AnimationClassesAndTheMetalDevicesName) {
    EXPECT_EQ(CoreAnimation::CAMediaTimingFunctionClass(), objc_lookUpClass("CAMediaTimingFunction"));
    EXPECT_EQ(Metal::MTLDevice_name(nil), "");
    Owned<objc_object> device(MTLCreateSystemDefaultDevice());
    if (device) {
        EXPECT_EQ(Metal::MTLDevice_name(device.get()), text(objc::send<id>(device.get(), "name"_sel)));
    }
}

} // namespace
} // namespace kivo::test
