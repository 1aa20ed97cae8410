#include "tests/cocoa/graphics/GraphicsTest.h"

#include "platform/cocoa/coregraphics/detail/Compositor.h"
#include "platform/cocoa/coregraphics/detail/GraphicsContext.h"

#include <cstdint>
#include <numbers>
#include <vector>

namespace kivo::test {

namespace {

class DrawingTest : public GraphicsTest {
protected:
    ContextPtr m_context = rgbaContext(20, 20);
    CGContextRef context() const { return m_context.get(); }

    void fillRed(CGRect rect) {
        CGContextSetRGBFillColor(context(), 1, 0, 0, 1);
        CGContextFillRect(context(), rect);
    }
    QColor at(int x, int rowFromTop) const { return pixelAt(context(), x, rowFromTop); }
};

} // namespace

// Device space has y up: a rectangle at the origin lands in the bottom rows.
TEST_F(DrawingTest, OriginIsAtTheBottomLeft) {
    fillRed(CGRectMake(0, 0, 5, 5));
    EXPECT_TRUE(near(at(2, 17), kRed));
    EXPECT_TRUE(near(at(2, 2), kClear));
}

TEST_F(DrawingTest, TransformsMoveWhatIsDrawn) {
    CGContextTranslateCTM(context(), 10, 10);
    CGContextRotateCTM(context(), std::numbers::pi / 2);
    CGAffineTransform ctm = CGContextGetCTM(context());
    EXPECT_NEAR(ctm.a, 0, 1e-12);
    EXPECT_NEAR(ctm.b, 1, 1e-12);
    EXPECT_NEAR(ctm.c, -1, 1e-12);
    EXPECT_EQ(ctm.tx, 10);
    // (x, y) turns to (-y, x): the rectangle covers x 8...10, y 10...15.
    fillRed(CGRectMake(0, 0, 5, 2));
    EXPECT_TRUE(near(at(9, 7), kRed));
    EXPECT_TRUE(near(at(12, 7), kClear));
    CGContextScaleCTM(context(), 2, 2);
    EXPECT_NEAR(CGContextGetCTM(context()).b, 2, 1e-12);
}

TEST_F(DrawingTest, StrokesFollowWidthAndDashes) {
    CGContextSetRGBStrokeColor(context(), 0, 0, 1, 1);
    CGContextSetLineWidth(context(), 4);
    const CGFloat dashes[] = { 4, 4 };
    CGContextSetLineDash(context(), 0, dashes, 2);
    CGContextMoveToPoint(context(), 0, 10);
    CGContextAddLineToPoint(context(), 20, 10);
    CGContextStrokePath(context());
    EXPECT_TRUE(near(at(2, 9), kBlue));
    EXPECT_TRUE(near(at(2, 11), kBlue));
    EXPECT_TRUE(near(at(6, 9), kClear));
    EXPECT_TRUE(near(at(10, 9), kBlue));
    EXPECT_TRUE(near(at(2, 5), kClear));
    EXPECT_TRUE(CGContextIsPathEmpty(context()));
}

TEST_F(DrawingTest, StrokeWidthScalesWithTheCTMAtStrokeTime) {
    CGContextMoveToPoint(context(), 0, 10);
    CGContextAddLineToPoint(context(), 20, 10);
    CGContextTranslateCTM(context(), 0, 10);
    CGContextScaleCTM(context(), 1, 4);
    CGContextTranslateCTM(context(), 0, -10);
    CGContextSetRGBStrokeColor(context(), 0, 0, 1, 1);
    CGContextStrokePath(context()); // one unit wide, four pixels tall
    EXPECT_TRUE(near(at(10, 8), kBlue));
    EXPECT_TRUE(near(at(10, 11), kBlue));
    EXPECT_TRUE(near(at(10, 13), kClear));
}

TEST_F(DrawingTest, ClipsIntersectAndEvenOddCutsHoles) {
    CGContextClipToRect(context(), CGRectMake(0, 0, 10, 20));
    CGContextAddRect(context(), CGRectMake(2, 2, 16, 16));
    CGContextAddRect(context(), CGRectMake(6, 6, 8, 8));
    CGContextEOClip(context());
    fillRed(CGRectMake(0, 0, 20, 20));
    EXPECT_TRUE(near(at(3, 10), kRed));   // in the ring
    EXPECT_TRUE(near(at(8, 10), kClear)); // in the hole
    EXPECT_TRUE(near(at(15, 3), kClear)); // outside the first clip
    EXPECT_TRUE(near(at(1, 10), kClear)); // outside the ring
    CGRect bounds = CGContextGetClipBoundingBox(context());
    EXPECT_EQ(bounds.origin.x, 2);
    EXPECT_EQ(bounds.size.width, 8);
}

// A rectangle clip covering whole pixels is applied as a rectangle, one that does not as a path: both
// leave the pixels of the same clip given as a path of more points (a corner on one side's middle).
TEST_F(DrawingTest, RectangleClipsLeaveThePixelsOfTheSameClipAsAPath) {
    const struct {
        const char* name;
        CGFloat scale;
        CGRect clip;
    } cases[] = {
        { "whole pixels", 1, CGRectMake(3, 4, 11, 9) },
        { "part pixels", 1, CGRectMake(3.25, 4.5, 10.5, 9.3) },
        { "whole pixels once scaled", 2, CGRectMake(1.5, 2, 6, 4.5) },
        { "part pixels once scaled", 1.5, CGRectMake(2, 3, 7, 5) },
    };
    for (const auto& c : cases) {
        const auto drawn = [&](bool asRectangle) {
            ContextPtr canvas = rgbaContext(20, 20);
            CGContextRef cg = canvas.get();
            CGContextScaleCTM(cg, c.scale, c.scale);
            const CGRect r = c.clip;
            if (asRectangle) {
                CGContextClipToRect(cg, r);
            } else {
                CGContextMoveToPoint(cg, r.origin.x, r.origin.y);
                CGContextAddLineToPoint(cg, r.origin.x + r.size.width / 2, r.origin.y);
                CGContextAddLineToPoint(cg, r.origin.x + r.size.width, r.origin.y);
                CGContextAddLineToPoint(cg, r.origin.x + r.size.width, r.origin.y + r.size.height);
                CGContextAddLineToPoint(cg, r.origin.x, r.origin.y + r.size.height);
                CGContextClosePath(cg);
                CGContextClip(cg);
            }
            CGContextSetRGBFillColor(cg, 0.2, 0.4, 0.9, 0.8);
            CGContextFillEllipseInRect(cg, CGRectMake(0.3, 0.7, 14.2, 12.9));
            return pixels(cg);
        };
        EXPECT_EQ(drawn(true), drawn(false)) << c.name;
    }
}

TEST_F(DrawingTest, SaveAndRestoreBringBackTheState) {
    CGContextSetRGBFillColor(context(), 0, 0, 1, 1);
    CGContextSaveGState(context());
    CGContextSetRGBFillColor(context(), 1, 0, 0, 1);
    CGContextClipToRect(context(), CGRectMake(0, 0, 1, 1));
    CGContextTranslateCTM(context(), 5, 5);
    CGContextRestoreGState(context());
    CGContextRestoreGState(context()); // unbalanced: ignored
    CGContextFillRect(context(), CGRectMake(0, 0, 20, 20));
    EXPECT_TRUE(near(at(15, 5), kBlue));
    EXPECT_TRUE(CGAffineTransformIsIdentity(CGContextGetCTM(context())));
}

TEST_F(DrawingTest, ClearRectMakesPixelsTransparentWhateverTheState) {
    fillRed(CGRectMake(0, 0, 20, 20));
    CGContextSetAlpha(context(), 0.2);
    CGContextSetBlendMode(context(), kCGBlendModeMultiply);
    CGContextClearRect(context(), CGRectMake(5, 5, 10, 10));
    EXPECT_TRUE(near(at(10, 10), kClear));
    EXPECT_TRUE(near(at(2, 2), kRed));
}

TEST_F(DrawingTest, BlendModesCombineWithWhatIsThere) {
    struct Case {
        const char* name;
        CGBlendMode mode;
        QColor source;
        QColor expected; // over opaque red
    } cases[] = {
        { "normal, half alpha", kCGBlendModeNormal, QColor(0, 0, 255, 128), QColor(127, 0, 128) },
        { "multiply", kCGBlendModeMultiply, QColor(128, 128, 128), QColor(128, 0, 0) },
        { "screen", kCGBlendModeScreen, QColor(0, 0, 255), QColor(255, 0, 255) },
        { "clear", kCGBlendModeClear, QColor(0, 0, 255), kClear },
        { "copy keeps the source's alpha", kCGBlendModeCopy, QColor(0, 0, 255, 128), QColor(0, 0, 255, 128) },
        { "destination out", kCGBlendModeDestinationOut, QColor(0, 0, 0, 255), kClear },
        { "source atop keeps the destination's alpha", kCGBlendModeSourceAtop, QColor(0, 0, 255), kBlue },
        { "luminosity takes the source's lightness", kCGBlendModeLuminosity, QColor(0, 0, 0),
          QColor(0, 0, 0) },
        { "hue of blue on red", kCGBlendModeHue, QColor(0, 0, 255), QColor(54, 54, 255) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ContextPtr canvas = rgbaContext(4, 4);
        CGContextSetRGBFillColor(canvas.get(), 1, 0, 0, 1);
        CGContextFillRect(canvas.get(), CGRectMake(0, 0, 4, 4));
        CGContextSetBlendMode(canvas.get(), c.mode);
        CGContextSetRGBFillColor(canvas.get(), c.source.redF(), c.source.greenF(), c.source.blueF(),
                                 c.source.alphaF());
        CGContextFillRect(canvas.get(), CGRectMake(0, 0, 2, 4));
        EXPECT_TRUE(near(pixelAt(canvas.get(), 1, 1), c.expected));
        EXPECT_TRUE(near(pixelAt(canvas.get(), 3, 1), kRed)); // outside the shape: untouched
    }
}

TEST_F(DrawingTest, InvalidBlendModeIsRefused) {
    CGContextSetBlendMode(context(), static_cast<CGBlendMode>(99));
    fillRed(CGRectMake(0, 0, 20, 20));
    EXPECT_TRUE(near(at(5, 5), kRed));
}

// The tint recipe: inside a layer, source-atop colours only what the layer holds, and the white
// backdrop outside the shape stays white.
TEST_F(DrawingTest, TransparencyLayerBoundsSourceAtopToItsOwnPixels) {
    CGContextSetRGBFillColor(context(), 1, 1, 1, 1);
    CGContextFillRect(context(), CGRectMake(0, 0, 20, 20));
    CGContextBeginTransparencyLayerWithRect(context(), CGRectMake(0, 0, 20, 20), nil);
    fillRed(CGRectMake(0, 0, 10, 20));
    CGContextSetBlendMode(context(), kCGBlendModeSourceAtop);
    CGContextSetRGBFillColor(context(), 0, 0, 1, 1);
    CGContextFillRect(context(), CGRectMake(0, 0, 20, 20));
    CGContextEndTransparencyLayer(context());
    EXPECT_TRUE(near(at(5, 10), kBlue));
    EXPECT_TRUE(near(at(15, 10), kWhite));
}

// A layer is composited once with the alpha set before it: overlapping shapes do not darken.
TEST_F(DrawingTest, TransparencyLayerAppliesAlphaToTheGroup) {
    CGContextSetAlpha(context(), 0.5);
    CGContextBeginTransparencyLayer(context(), nil);
    fillRed(CGRectMake(0, 0, 12, 20));
    fillRed(CGRectMake(8, 0, 12, 20));
    CGContextEndTransparencyLayer(context());
    EXPECT_TRUE(near(at(4, 10), QColor(255, 0, 0, 128)));
    EXPECT_TRUE(near(at(10, 10), QColor(255, 0, 0, 128)));
    CGContextEndTransparencyLayer(context()); // none open: ignored
}

TEST_F(DrawingTest, ShadowFallsBelowAndBlurSoftensIt) {
    CGColorRef black = CGColorCreateGenericGray(0, 1);
    CGContextSetShadowWithColor(context(), CGSizeMake(4, -4), 0, black);
    fillRed(CGRectMake(2, 10, 6, 6)); // rows 4...9 from the top
    EXPECT_TRUE(near(at(4, 6), kRed));
    EXPECT_TRUE(near(at(10, 12), QColor(0, 0, 0))); // offset right and down
    EXPECT_TRUE(near(at(10, 2), kClear));
    CGContextSetShadowWithColor(context(), CGSizeMake(4, -4), 0, nullptr);
    fillRed(CGRectMake(10, 8, 4, 4));
    EXPECT_TRUE(near(at(12, 10), kRed));
    EXPECT_TRUE(near(at(16, 14), kClear)); // a NULL colour turned the shadow off
    CGColorRelease(black);

    ContextPtr blurred = rgbaContext(20, 20);
    CGContextSetShadow(blurred.get(), CGSizeMake(0, 0), 6);
    CGContextSetRGBFillColor(blurred.get(), 1, 0, 0, 1);
    CGContextFillRect(blurred.get(), CGRectMake(6, 6, 8, 8));
    int haloAlpha = pixelAt(blurred.get(), 10, 4).alpha();
    EXPECT_GT(haloAlpha, 0);
    EXPECT_LT(haloAlpha, 90); // the default colour is black at a third
    // The halo spreads alike on every side of the square (rows and columns 6...13 from the top).
    for (int offset : { 1, 2, 3, 4, 5 }) {
        SCOPED_TRACE(offset);
        const QColor above = pixelAt(blurred.get(), 10, 6 - offset);
        EXPECT_TRUE(near(pixelAt(blurred.get(), 10, 13 + offset), above, 1));
        EXPECT_TRUE(near(pixelAt(blurred.get(), 6 - offset, 10), above, 1));
        EXPECT_TRUE(near(pixelAt(blurred.get(), 13 + offset, 10), above, 1));
    }
}

// A repaint casts the same shadows again: the same fill is not drawn into its layer again, and what
// cast a shadow before is not blurred again, wherever it lies; either looks the same. Anything else
// that shapes the layer or the shadow draws or blurs anew.
TEST_F(DrawingTest, AShadowCastAgainIsNeitherFilledNorBlurredAgain) {
    struct Cast {
        const char* what;
        CGRect oval;
        double blur;
        double grey;
        bool filled;
        bool blurred;
    };
    const Cast casts[] = {
        { "the first cast", CGRectMake(10, 10, 13, 9), 4, 0, true, true },
        { "the same again", CGRectMake(10, 10, 13, 9), 4, 0, false, false },
        { "another colour", CGRectMake(10, 10, 13, 9), 4, 0.5, false, true },
        { "moved by whole pixels", CGRectMake(14, 7, 13, 9), 4, 0, true, false },
        { "another shape", CGRectMake(10, 10, 12, 9), 4, 0, true, true },
        { "another blur", CGRectMake(10, 10, 13, 9), 3, 0, true, true },
    };
    std::vector<QImage> drawn;
    for (const Cast& cast : casts) {
        SCOPED_TRACE(cast.what);
        ContextPtr canvas = rgbaContext(40, 40);
        CGColorRef colour = CGColorCreateGenericGray(cast.grey, 1);
        CGContextSetShadowWithColor(canvas.get(), CGSizeMake(1, -2), cast.blur, colour);
        CGColorRelease(colour);
        CGContextSetRGBFillColor(canvas.get(), 1, 0, 0, 1);
        const std::uint64_t fillsBefore = cocoa::cg::layerFillCount();
        const std::uint64_t blursBefore = cocoa::cg::shadowBlurCount();
        CGContextFillEllipseInRect(canvas.get(), cast.oval);
        EXPECT_EQ(cocoa::cg::layerFillCount() - fillsBefore, cast.filled ? 1u : 0u);
        EXPECT_EQ(cocoa::cg::shadowBlurCount() - blursBefore, cast.blurred ? 1u : 0u);
        drawn.push_back(pixels(canvas.get()));
    }
    EXPECT_EQ(drawn[1], drawn[0]);
    // Four right and three down (y is up in the context).
    EXPECT_NE(drawn[2], drawn[0]);
    EXPECT_EQ(drawn[3].copy(4, 3, 36, 37), drawn[0].copy(0, 0, 36, 37));
    EXPECT_NE(drawn[5], drawn[0]);
}

TEST_F(DrawingTest, ImagesDrawUprightInYUpSpaceAndUpsideDownWhenFlipped) {
    QImage source(2, 2, QImage::Format_ARGB32);
    source.setPixelColor(0, 0, kRed);
    source.setPixelColor(1, 0, kRed);
    source.setPixelColor(0, 1, kBlue);
    source.setPixelColor(1, 1, kBlue);
    ImagePtr image(cocoa::makeCGImage(source));
    CGContextDrawImage(context(), CGRectMake(0, 0, 20, 20), image.get());
    EXPECT_TRUE(near(at(5, 2), kRed));
    EXPECT_TRUE(near(at(5, 17), kBlue));
    CGContextTranslateCTM(context(), 0, 20);
    CGContextScaleCTM(context(), 1, -1);
    CGContextDrawImage(context(), CGRectMake(0, 0, 20, 20), image.get());
    EXPECT_TRUE(near(at(5, 2), kBlue));
}

TEST_F(DrawingTest, ArcsAndEllipsesFillWhereExpected) {
    CGContextSetRGBFillColor(context(), 1, 0, 0, 1);
    CGContextAddEllipseInRect(context(), CGRectMake(0, 0, 20, 20));
    CGContextFillPath(context());
    EXPECT_TRUE(near(at(10, 10), kRed));
    EXPECT_TRUE(near(at(1, 1), kClear));

    ContextPtr pie = rgbaContext(20, 20);
    CGContextMoveToPoint(pie.get(), 10, 10);
    CGContextAddArc(pie.get(), 10, 10, 10, 0, std::numbers::pi / 2, 0); // counter-clockwise: top right
    CGContextClosePath(pie.get());
    CGContextSetRGBFillColor(pie.get(), 1, 0, 0, 1);
    CGContextFillPath(pie.get());
    EXPECT_TRUE(near(pixelAt(pie.get(), 14, 6), kRed));
    EXPECT_TRUE(near(pixelAt(pie.get(), 6, 6), kClear));
    EXPECT_TRUE(near(pixelAt(pie.get(), 14, 14), kClear));
}

TEST_F(DrawingTest, CurrentPathReadsBackInUserSpace) {
    CGContextTranslateCTM(context(), 5, 5);
    CGContextMoveToPoint(context(), 1, 2);
    CGContextAddLineToPoint(context(), 3, 7);
    CGPoint current = CGContextGetPathCurrentPoint(context());
    EXPECT_NEAR(current.x, 3, 1e-9);
    EXPECT_NEAR(current.y, 7, 1e-9);
    CGRect box = CGContextGetPathBoundingBox(context());
    EXPECT_NEAR(box.origin.x, 1, 1e-9);
    EXPECT_NEAR(box.size.height, 5, 1e-9);
    CGPathRef copy = CGContextCopyPath(context());
    EXPECT_NEAR(CGPathGetCurrentPoint(copy).y, 7, 1e-9);
    CGPathRelease(copy);
    CGContextBeginPath(context());
    EXPECT_TRUE(CGContextIsPathEmpty(context()));
    EXPECT_EQ(CGContextCopyPath(context()), nullptr);
}

} // namespace kivo::test
