#include "platform/cocoa/appkit/views/DrawingContext.h"
#include "tests/cocoa/appkit_drawing/DrawingTest.h"

#include <QPainter>

namespace kivo::test {

namespace {

using GraphicsContextTest = AppKitDrawingTest;

const QColor kGreen(0, 255, 0);

id current() {
    return objc::send<id>(classNamed("NSGraphicsContext"), "currentContext"_sel);
}

void setColor(id color) {
    objc::send<void>(color, "set"_sel);
}

id path(const char* factory, NSRect rect) {
    return objc::send<id>(classNamed("NSBezierPath"), factory, rect);
}

} // namespace

TEST_F(GraphicsContextTest, FillingCopiesUnlessAnOperationSaysOtherwise) {
    setColor(rgbColor(1, 0, 0));
    NSRectFillUsingOperation(NSMakeRect(0, 0, 40, 40), NSCompositingOperationCopy);
    // Copying a transparent colour makes the pixels transparent.
    setColor(objc::send<id>(classNamed("NSColor"), "clearColor"_sel));
    NSRectFillUsingOperation(NSMakeRect(0, 0, 10, 10), NSCompositingOperationCopy);
    EXPECT_TRUE(near(pixel(5, 5), kClear));
    EXPECT_TRUE(near(pixel(15, 15), kRed));
    // Source atop colours only what is there already (the colourising the kit does).
    setColor(rgbColor(0, 0, 1));
    NSRectFillUsingOperation(NSMakeRect(0, 0, 20, 20), NSCompositingOperationSourceAtop);
    EXPECT_TRUE(near(pixel(5, 5), kClear));
    EXPECT_TRUE(near(pixel(15, 15), kBlue));
    EXPECT_TRUE(near(pixel(25, 25), kRed));
    EXPECT_THROW(NSRectFillUsingOperation(NSMakeRect(0, 0, 1, 1), NSCompositingOperation(99)),
                 objc::Exception);
}

TEST_F(GraphicsContextTest, FramesLieInsideTheirRectangle) {
    setColor(rgbColor(0, 1, 0));
    NSFrameRectWithWidth(NSMakeRect(10, 10, 20, 20), 2);
    EXPECT_TRUE(near(pixel(10, 20), kGreen));
    EXPECT_TRUE(near(pixel(11, 20), kGreen));
    EXPECT_TRUE(near(pixel(12, 20), kClear));
    EXPECT_TRUE(near(pixel(9, 20), kClear));
    EXPECT_TRUE(near(pixel(20, 29), kGreen));
    EXPECT_TRUE(near(pixel(20, 30), kClear));
    // Off whole pixels the band still lies inside; a width past the middle fills it all.
    NSFrameRectWithWidth(NSMakeRect(0.5, 0.5, 8, 8), 2);
    EXPECT_TRUE(near(pixel(1, 4), kGreen));
    EXPECT_TRUE(near(pixel(4, 7), kGreen));
    EXPECT_TRUE(near(pixel(4, 4), kClear));
    EXPECT_TRUE(near(pixel(3, 3), kClear));
    NSFrameRectWithWidth(NSMakeRect(32, 2, 6, 20), 5);
    EXPECT_TRUE(near(pixel(35, 12), kGreen));
    EXPECT_TRUE(near(pixel(33, 3), kGreen));
    NSEraseRect(NSMakeRect(0, 0, 5, 5));
    EXPECT_TRUE(near(pixel(2, 2), kWhite));
}

TEST_F(GraphicsContextTest, BezierPathsFillStrokeAndClip) {
    setColor(rgbColor(1, 0, 0));
    objc::send<void>(path("bezierPathWithOvalInRect:", NSMakeRect(0, 0, 20, 20)), "fill"_sel);
    EXPECT_TRUE(near(pixel(10, 10), kRed));
    EXPECT_TRUE(near(pixel(1, 1), kClear));

    id line = objc::send<id>(classNamed("NSBezierPath"), "bezierPath"_sel);
    objc::send<void>(line, "moveToPoint:"_sel, NSMakePoint(20, 35));
    objc::send<void>(line, "lineToPoint:"_sel, NSMakePoint(40, 35));
    objc::send<void>(line, "setLineWidth:"_sel, CGFloat(4));
    setColor(rgbColor(0, 0, 1));
    objc::send<void>(line, "stroke"_sel);
    EXPECT_TRUE(near(pixel(30, 34), kBlue));
    EXPECT_TRUE(near(pixel(30, 38), kClear));

    objc::send<void>(classNamed("NSGraphicsContext"), "saveGraphicsState"_sel);
    objc::send<void>(path("bezierPathWithRect:", NSMakeRect(30, 0, 5, 5)), "addClip"_sel);
    setColor(rgbColor(0, 1, 0));
    NSRectFillUsingOperation(NSMakeRect(20, 0, 20, 20), NSCompositingOperationSourceOver);
    objc::send<void>(classNamed("NSGraphicsContext"), "restoreGraphicsState"_sel);
    EXPECT_TRUE(near(pixel(32, 2), kGreen));
    EXPECT_TRUE(near(pixel(25, 2), kClear));
    // The clip and the colour ended with the saved state.
    NSRectFillUsingOperation(NSMakeRect(20, 0, 5, 5), NSCompositingOperationSourceOver);
    EXPECT_TRUE(near(pixel(22, 2), kBlue));
}

TEST_F(GraphicsContextTest, PathGeometry) {
    id rounded = objc::send<id>(classNamed("NSBezierPath"), "bezierPathWithRoundedRect:xRadius:yRadius:"_sel,
                                NSMakeRect(10, 10, 20, 10), CGFloat(5), CGFloat(5));
    EXPECT_EQ(objc::send<NSRect>(rounded, "bounds"_sel), NSMakeRect(10, 10, 20, 10));
    EXPECT_TRUE(objc::send<BOOL>(rounded, "containsPoint:"_sel, NSMakePoint(20, 15)));
    EXPECT_FALSE(objc::send<BOOL>(rounded, "containsPoint:"_sel, NSMakePoint(10.5, 10.5)));

    id arc = objc::send<id>(classNamed("NSBezierPath"), "bezierPath"_sel);
    objc::send<void>(arc, "appendBezierPathWithArcWithCenter:radius:startAngle:endAngle:clockwise:"_sel,
                     NSMakePoint(0, 0), CGFloat(10), CGFloat(0), CGFloat(90), NO);
    // Counterclockwise from 0 to 90 degrees, y up: the quarter above the x axis.
    const NSRect bounds = objc::send<NSRect>(arc, "bounds"_sel);
    EXPECT_NEAR(bounds.origin.y, 0, 1e-6);
    EXPECT_NEAR(NSMaxY(bounds), 10, 1e-6);
    EXPECT_NEAR(objc::send<NSPoint>(arc, "currentPoint"_sel).y, 10, 1e-6);

    id empty = objc::send<id>(classNamed("NSBezierPath"), "bezierPath"_sel);
    EXPECT_THROW(objc::send<void>(empty, "lineToPoint:"_sel, NSMakePoint(1, 1)), objc::Exception);
    EXPECT_TRUE(objc::send<BOOL>(empty, "isEmpty"_sel));
}

TEST_F(GraphicsContextTest, ContextsNestInTheGraphicsStateStack) {
    id outer = current();
    ASSERT_NE(outer, nil);
    EXPECT_EQ(objc::send<CGContextRef>(outer, "CGContext"_sel), cg());
    EXPECT_FALSE(objc::send<BOOL>(outer, "isFlipped"_sel));

    ContextPtr other = rgbaContext(4, 4);
    id inner = objc::send<id>(classNamed("NSGraphicsContext"), "graphicsContextWithCGContext:flipped:"_sel,
                              other.get(), YES);
    objc::send<void>(classNamed("NSGraphicsContext"), "saveGraphicsState"_sel);
    objc::send<void>(classNamed("NSGraphicsContext"), "setCurrentContext:"_sel, inner);
    EXPECT_EQ(current(), inner);
    objc::send<void>(inner, "setCompositingOperation:"_sel, NSCompositingOperationCopy);
    EXPECT_EQ(objc::send<NSCompositingOperation>(inner, "compositingOperation"_sel),
              NSCompositingOperationCopy);
    objc::send<void>(classNamed("NSGraphicsContext"), "restoreGraphicsState"_sel);
    EXPECT_EQ(current(), outer);
    EXPECT_EQ(objc::send<NSCompositingOperation>(outer, "compositingOperation"_sel),
              NSCompositingOperationSourceOver);
    // An unbalanced restore changes nothing.
    objc::send<void>(outer, "restoreGraphicsState"_sel);
    EXPECT_EQ(objc::send<id>(classNamed("NSGraphicsContext"), "graphicsContextWithCGContext:flipped:"_sel,
                             nullptr, NO),
              nil);
}

TEST_F(GraphicsContextTest, ABitmapRepresentationTakesAContext) {
    QImage transparent(8, 8, QImage::Format_ARGB32_Premultiplied);
    transparent.fill(Qt::transparent);
    id rep = cocoa::makeBitmapImageRep(transparent);
    id context =
        objc::send<id>(classNamed("NSGraphicsContext"), "graphicsContextWithBitmapImageRep:"_sel, rep);
    ASSERT_NE(context, nil);
    objc::send<void>(classNamed("NSGraphicsContext"), "saveGraphicsState"_sel);
    objc::send<void>(classNamed("NSGraphicsContext"), "setCurrentContext:"_sel, context);
    setColor(rgbColor(0, 0, 1));
    NSRectFillUsingOperation(NSMakeRect(0, 0, 4, 8), NSCompositingOperationCopy);
    objc::send<void>(classNamed("NSGraphicsContext"), "restoreGraphicsState"_sel);
    const QImage pixels = cocoa::bitmapImageRepPixels(rep);
    EXPECT_TRUE(near(pixels.pixelColor(1, 1), kBlue));
    EXPECT_TRUE(near(pixels.pixelColor(6, 1), kClear));
}

// While a view draws, the current context draws on the view's painter in the view's coordinates.
TEST(GraphicsContextSurface, AViewsPainterIsTheCurrentContextWhileItDraws) {
    objc::AutoreleasePool pool;
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    id kept = nil;
    {
        QPainter painter(&image);
        painter.translate(0, 20);
        painter.scale(1, -1);
        cocoa::DrawingScope scope(painter, nil, false);
        kept = current();
        ASSERT_NE(kept, nil);
        EXPECT_FALSE(objc::send<BOOL>(kept, "isFlipped"_sel));
        EXPECT_EQ(current(), kept);
        setColor(rgbColor(1, 0, 0));
        NSRectFillUsingOperation(NSMakeRect(0, 0, 5, 5), NSCompositingOperationCopy);
    }
    EXPECT_TRUE(near(image.pixelColor(2, 17), kRed));
    EXPECT_TRUE(near(image.pixelColor(2, 2), kWhite));
    // Once the drawing is over there is no current context, and the kept one draws nothing.
    EXPECT_EQ(current(), nil);
    objc::send<void>(classNamed("NSGraphicsContext"), "saveGraphicsState"_sel);
    objc::send<void>(classNamed("NSGraphicsContext"), "setCurrentContext:"_sel, kept);
    NSRectFillUsingOperation(NSMakeRect(0, 0, 20, 20), NSCompositingOperationCopy);
    objc::send<void>(classNamed("NSGraphicsContext"), "restoreGraphicsState"_sel);
    EXPECT_TRUE(near(image.pixelColor(10, 2), kWhite));
}

} // namespace kivo::test
