#include "tests/cocoa/graphics/GraphicsTest.h"

#include "platform/cocoa/coregraphics/CGContextQt.h"

#include <QPainter>

namespace kivo::test {

namespace {

// A white 40 x 30 image painted through a painter moved by (10, 5), with a context on that painter.
class PainterContextTest : public GraphicsTest {
protected:
    PainterContextTest() {
        m_image.fill(Qt::white);
        m_painter.begin(&m_image);
        m_painter.translate(10, 5);
    }
    ~PainterContextTest() override { m_painter.end(); }

    ContextPtr contextOnPainter(bool flipped) {
        return ContextPtr(cocoa::makeCGContextForPainter(&m_painter, 20, flipped));
    }

    QImage m_image { 40, 30, QImage::Format_ARGB32_Premultiplied };
    QPainter m_painter;
};

void fillRed(CGContextRef context, CGRect rect) {
    CGContextSetRGBFillColor(context, 1, 0, 0, 1);
    CGContextFillRect(context, rect);
}

} // namespace

TEST_F(PainterContextTest, FlippedContextDrawsInThePaintersCoordinates) {
    ContextPtr context = contextOnPainter(true);
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(cocoa::isFlipped(context.get()));
    fillRed(context.get(), CGRectMake(0, 0, 4, 4));
    EXPECT_TRUE(near(m_image.pixelColor(11, 6), kRed));
    EXPECT_TRUE(near(m_image.pixelColor(9, 6), kWhite));
    EXPECT_TRUE(near(m_image.pixelColor(11, 10), kWhite));
    // Device space is the image's, y up: user (0, 0) sits 5 below its top.
    CGAffineTransform ctm = CGContextGetCTM(context.get());
    EXPECT_EQ(ctm.d, -1);
    EXPECT_EQ(ctm.tx, 10);
    EXPECT_EQ(ctm.ty, 25);
}

TEST_F(PainterContextTest, UnflippedContextHasItsOriginAtTheBottom) {
    ContextPtr context = contextOnPainter(false);
    EXPECT_FALSE(cocoa::isFlipped(context.get()));
    fillRed(context.get(), CGRectMake(0, 0, 4, 4)); // painter rows 16...20, image rows 21...25
    EXPECT_TRUE(near(m_image.pixelColor(11, 23), kRed));
    EXPECT_TRUE(near(m_image.pixelColor(11, 6), kWhite));
}

// What the framework's Graphics draws through the context sees its state: here the clear blend mode
// makes its drawing erase, and the CTM moves it.
TEST_F(PainterContextTest, DrawingThroughTheContextUsesItsState) {
    ContextPtr context = contextOnPainter(true);
    CGContextTranslateCTM(context.get(), 10, 0);
    CGContextSetBlendMode(context.get(), kCGBlendModeClear);
    cocoa::drawInCGContext(context.get(),
                           [](QPainter& painter) { painter.fillRect(QRectF(0, 0, 5, 5), Qt::blue); });
    EXPECT_TRUE(near(m_image.pixelColor(22, 7), kClear));
    EXPECT_TRUE(near(m_image.pixelColor(12, 7), kWhite));
    // The painter's own state is untouched.
    EXPECT_EQ(m_painter.compositionMode(), QPainter::CompositionMode_SourceOver);
    EXPECT_EQ(m_painter.worldTransform(), QTransform::fromTranslate(10, 5));
}

TEST_F(PainterContextTest, ShadowAndLayersWorkOnThePaintersDevice) {
    ContextPtr context = contextOnPainter(true);
    CGColorRef black = CGColorCreateGenericGray(0, 1);
    CGContextSetShadowWithColor(context.get(), CGSizeMake(3, -3), 0, black); // y up: 3 down on screen
    cocoa::drawInCGContext(context.get(),
                           [](QPainter& painter) { painter.fillRect(QRectF(0, 0, 4, 4), Qt::red); });
    CGColorRelease(black);
    EXPECT_TRUE(near(m_image.pixelColor(11, 6), kRed));
    EXPECT_TRUE(near(m_image.pixelColor(15, 10), QColor(0, 0, 0)));
    EXPECT_TRUE(near(m_image.pixelColor(15, 4), kWhite));

    ContextPtr tint = contextOnPainter(true);
    CGContextBeginTransparencyLayer(tint.get(), nil);
    fillRed(tint.get(), CGRectMake(20, 0, 4, 4));
    CGContextSetBlendMode(tint.get(), kCGBlendModeSourceAtop);
    CGContextSetRGBFillColor(tint.get(), 0, 0, 1, 1);
    CGContextFillRect(tint.get(), CGRectMake(18, 0, 10, 10));
    CGContextEndTransparencyLayer(tint.get());
    EXPECT_TRUE(near(m_image.pixelColor(31, 6), kBlue));
    EXPECT_TRUE(near(m_image.pixelColor(36, 6), kWhite));
}

TEST_F(PainterContextTest, DetachedContextDrawsNothing) {
    ContextPtr context = contextOnPainter(true);
    cocoa::detachCGContext(context.get());
    fillRed(context.get(), CGRectMake(0, 0, 4, 4));
    EXPECT_TRUE(near(m_image.pixelColor(11, 6), kWhite));
    EXPECT_EQ(cocoa::makeCGContextForPainter(nullptr, 10, true), nullptr);
}

TEST_F(PainterContextTest, SmoothFontsFollowsTheState) {
    ContextPtr context = contextOnPainter(true);
    EXPECT_TRUE(cocoa::shouldSmoothFonts(context.get()));
    CGContextSetShouldSmoothFonts(context.get(), false);
    EXPECT_FALSE(cocoa::shouldSmoothFonts(context.get()));
}

} // namespace kivo::test
