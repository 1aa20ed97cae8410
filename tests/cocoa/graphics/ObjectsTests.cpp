// Colour spaces, colours, paths and images as objects: creation, reading back and bad input.

#include "tests/cocoa/graphics/GraphicsTest.h"

#include "platform/cocoa/coregraphics/CGColorQt.h"
#include "tests/support/ObjCTestHelpers.h"

#include <numbers>

namespace kivo::test {

namespace {

class GraphicsObjectsTest : public GraphicsTest {};

} // namespace

TEST_F(GraphicsObjectsTest, NamedColorSpaces) {
    struct Case {
        const char* name;
        CGColorSpaceModel model;
        std::size_t components;
    } cases[] = {
        { kCGColorSpaceSRGB, kCGColorSpaceModelRGB, 3 },
        { kCGColorSpaceDCIP3, kCGColorSpaceModelRGB, 3 },
        { kCGColorSpaceITUR_2020, kCGColorSpaceModelRGB, 3 },
        { kCGColorSpaceGenericGrayGamma2_2, kCGColorSpaceModelMonochrome, 1 },
        { kCGColorSpaceGenericCMYK, kCGColorSpaceModelCMYK, 4 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpacePtr space = namedSpace(c.name);
        ASSERT_NE(space, nullptr);
        EXPECT_EQ(CGColorSpaceGetModel(space.get()), c.model);
        EXPECT_EQ(CGColorSpaceGetNumberOfComponents(space.get()), c.components);
        EXPECT_EQ(text(CGColorSpaceGetName(space.get())), c.name);
    }
    EXPECT_EQ(namedSpace("kCGColorSpaceNothing"), nullptr);
    EXPECT_EQ(CGColorSpaceCreateWithName(nil), nullptr);
    EXPECT_EQ(CGColorSpaceGetModel(nullptr), kCGColorSpaceModelUnknown);
    EXPECT_EQ(CGColorSpaceGetNumberOfComponents(nullptr), 0u);
}

// The bitmap helper's failure message prints the space's debugDescription.
TEST_F(GraphicsObjectsTest, ColorSpaceDescribesItself) {
    SpacePtr srgb = namedSpace(kCGColorSpaceSRGB);
    std::string description = text(objc::send<id>(cocoa::asId(srgb.get()), "debugDescription"_sel));
    EXPECT_EQ(description.rfind("<CGColorSpace 0x", 0), 0u);
    EXPECT_NE(description.find("(kCGColorSpaceICCBased; kCGColorSpaceModelRGB; sRGB IEC61966-2.1)"),
              std::string::npos);
    SpacePtr device(CGColorSpaceCreateDeviceRGB());
    EXPECT_NE(
        text(objc::send<id>(cocoa::asId(device.get()), "description"_sel)).find("(kCGColorSpaceDeviceRGB)"),
        std::string::npos);
}

TEST_F(GraphicsObjectsTest, ColorsKeepTheirComponents) {
    CGColorRef red = CGColorCreateGenericRGB(1, 0, 0, 1);
    ASSERT_EQ(CGColorGetNumberOfComponents(red), 4u);
    const CGFloat* components = CGColorGetComponents(red);
    EXPECT_EQ(std::vector<CGFloat>(components, components + 4), (std::vector<CGFloat> { 1, 0, 0, 1 }));
    EXPECT_EQ(text(CGColorSpaceGetName(CGColorGetColorSpace(red))), kCGColorSpaceGenericRGB);
    CGColorRef clear = CGColorCreateCopyWithAlpha(red, 0);
    EXPECT_EQ(CGColorGetAlpha(clear), 0);
    EXPECT_FALSE(CGColorEqualToColor(red, clear));
    CGColorRef copy = CGColorCreateCopy(red);
    EXPECT_TRUE(CGColorEqualToColor(red, copy));
    EXPECT_TRUE(near(cocoa::toQColor(CGColorGetConstantColor(cocoa::makeNSString(kCGColorWhite))), kWhite));
    EXPECT_EQ(CGColorGetConstantColor(cocoa::makeNSString("kCGColorPurple")), nullptr);
    CGColorRef cyan = CGColorCreateGenericCMYK(1, 0, 0, 0, 1);
    EXPECT_TRUE(near(cocoa::toQColor(cyan), QColor(0, 255, 255)));
    for (CGColorRef color : { red, clear, copy, cyan })
        CGColorRelease(color);

    SpacePtr lab = namedSpace(kCGColorSpaceGenericLab);
    const CGFloat values[] = { 50, 0, 0, 1 };
    EXPECT_EQ(CGColorCreate(lab.get(), values), nullptr);
    EXPECT_EQ(CGColorCreate(nullptr, values), nullptr);
}

TEST_F(GraphicsObjectsTest, ReferencesOfTheWrongKindRaise) {
    CGColorRef color = CGColorCreateGenericGray(0.5, 1);
    try {
        CGColorSpaceGetModel(reinterpret_cast<CGColorSpaceRef>(color));
        ADD_FAILURE() << "no exception";
    } catch (const objc::Exception& e) {
        EXPECT_EQ(e.name(), objc::kInvalidArgumentException);
        EXPECT_NE(std::string(e.reason()).find("expected a CGColorSpace, got CGColor"), std::string::npos);
    }
    CGColorRelease(color);
}

// The ring of the rotation demo: two ellipses filled even-odd leave the middle empty.
TEST_F(GraphicsObjectsTest, PathsBuildAndTest) {
    CGMutablePathRef ring =
        const_cast<CGMutablePathRef>(CGPathCreateWithEllipseInRect(CGRectMake(0, 0, 200, 200), nullptr));
    CGPathAddEllipseInRect(ring, nullptr, CGRectMake(5, 5, 190, 190));
    EXPECT_TRUE(CGPathContainsPoint(ring, nullptr, CGPointMake(2, 100), true));
    EXPECT_FALSE(CGPathContainsPoint(ring, nullptr, CGPointMake(100, 100), true));
    EXPECT_TRUE(CGPathContainsPoint(ring, nullptr, CGPointMake(100, 100), false));
    CGRect box = CGPathGetPathBoundingBox(ring);
    EXPECT_NEAR(box.size.width, 200, 1e-6);

    CGMutablePathRef shadow =
        const_cast<CGMutablePathRef>(CGPathCreateWithRect(CGRectMake(-20, -20, 240, 240), nullptr));
    CGPathAddPath(shadow, nullptr, ring);
    EXPECT_NEAR(CGPathGetBoundingBox(shadow).size.width, 240, 1e-9);

    CGMutablePathRef arc = CGPathCreateMutable();
    CGAffineTransform moved = CGAffineTransformMakeTranslation(10, 0);
    CGPathAddArc(arc, &moved, 0, 0, 10, 0, std::numbers::pi / 2, false);
    CGPoint end = CGPathGetCurrentPoint(arc);
    EXPECT_NEAR(end.x, 10, 1e-9);
    EXPECT_NEAR(end.y, 10, 1e-9);
    CGPathAddArc(arc, nullptr, 0, 0, 10, 0, std::numbers::pi / 2, true); // clockwise: three quarters round
    EXPECT_NEAR(CGPathGetPathBoundingBox(arc).origin.y, -10, 1e-6);

    CGMutablePathRef empty = CGPathCreateMutable();
    CGPathAddLineToPoint(empty, nullptr, 5, 5); // no current point: ignored
    EXPECT_TRUE(CGPathIsEmpty(empty));
    EXPECT_TRUE(CGRectIsNull(CGPathGetBoundingBox(empty)));
    for (CGPathRef path : { static_cast<CGPathRef>(ring), static_cast<CGPathRef>(shadow),
                            static_cast<CGPathRef>(arc), static_cast<CGPathRef>(empty) })
        CGPathRelease(path);
}

TEST_F(GraphicsObjectsTest, ArcToPointRoundsACorner) {
    CGMutablePathRef path = CGPathCreateMutable();
    CGPathMoveToPoint(path, nullptr, 0, 0);
    CGPathAddArcToPoint(path, nullptr, 10, 0, 10, 10, 4);
    CGPoint end = CGPathGetCurrentPoint(path);
    EXPECT_NEAR(end.x, 10, 1e-9);
    EXPECT_NEAR(end.y, 4, 1e-9);
    EXPECT_NEAR(CGPathGetPathBoundingBox(path).size.width, 10, 1e-6);
    CGPathRelease(path);
}

TEST_F(GraphicsObjectsTest, ImagesCropToTheirBounds) {
    QImage source(8, 4, QImage::Format_ARGB32);
    source.fill(Qt::red);
    source.setPixelColor(6, 1, Qt::blue);
    ImagePtr image(cocoa::makeCGImage(source));
    EXPECT_EQ(CGImageGetAlphaInfo(image.get()), kCGImageAlphaFirst);
    EXPECT_EQ(CGImageGetBitmapInfo(image.get()), kCGImageAlphaFirst | kCGBitmapByteOrder32Little);
    EXPECT_EQ(CGImageGetBytesPerRow(image.get()), 32u);
    ImagePtr part(CGImageCreateWithImageInRect(image.get(), CGRectMake(5.5, 1, 10, 10)));
    EXPECT_EQ(CGImageGetWidth(part.get()), 3u);
    EXPECT_EQ(CGImageGetHeight(part.get()), 3u);
    EXPECT_TRUE(near(cocoa::toQImage(part.get()).pixelColor(1, 0), kBlue));
    EXPECT_EQ(CGImageCreateWithImageInRect(image.get(), CGRectMake(20, 20, 2, 2)), nullptr);
    EXPECT_EQ(CGImageGetWidth(nullptr), 0u);

    ImagePtr mono(cocoa::makeCGImage(QImage(3, 3, QImage::Format_Mono)));
    EXPECT_EQ(CGImageGetBitsPerPixel(mono.get()), 32u);
    EXPECT_EQ(cocoa::makeCGImage(QImage()), nullptr);
}

TEST_F(GraphicsObjectsTest, AffineTransforms) {
    CGAffineTransform t = CGAffineTransformScale(CGAffineTransformMakeTranslation(10, 0), 2, 3);
    CGPoint p = CGPointApplyAffineTransform(CGPointMake(1, 1), t);
    EXPECT_EQ(p.x, 12);
    EXPECT_EQ(p.y, 3);
    CGAffineTransform inverse = CGAffineTransformInvert(t);
    EXPECT_TRUE(CGAffineTransformIsIdentity(CGAffineTransformConcat(t, inverse)));
    CGAffineTransform singular = CGAffineTransformMakeScale(0, 1);
    EXPECT_TRUE(CGAffineTransformEqualToTransform(CGAffineTransformInvert(singular), singular));
    CGRect r = CGRectApplyAffineTransform(CGRectMake(0, 0, 2, 1),
                                          CGAffineTransformMakeRotation(std::numbers::pi / 2));
    EXPECT_NEAR(r.origin.x, -1, 1e-12);
    EXPECT_NEAR(r.size.height, 2, 1e-12);
    EXPECT_TRUE(CGRectIsNull(CGRectIntersection(CGRectMake(0, 0, 1, 1), CGRectMake(2, 2, 1, 1))));
}

} // namespace kivo::test
