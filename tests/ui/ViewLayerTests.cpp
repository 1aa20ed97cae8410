// The layer of a layer-backed view: nil without wantsLayer, one per view, its corner radius rounding
// the view's drawing, its own transparent surface for the copy blend mode, and removeAllAnimations
// ending the animator's animations at their end values; sublayers drawn over the view's drawing in its
// coordinates, their colours held, and their implicit animations on the animation clock.

#include "tests/support/AnimationClock.h"
#include "tests/support/RenderWindow.h"
#include "tests/ui/controls/ControlsTest.h"

#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/appkit/views/ViewDrawing.h"
#include "platform/cocoa/coregraphics/CGColor.h"
#include "platform/cocoa/coregraphics/CGContext.h"
#include "platform/cocoa/coregraphics/CGGeometry.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/ui/Canvas.h"

#include <cstddef>
#include <tuple>

namespace kivo::test {

namespace {

class ViewLayerTest : public ControlsTest {
protected:
    // A new sublayer of the layer, at `frame`, filled with the colour (released once the layer holds it).
    static id addSublayer(id layer, NSRect frame, CGFloat red, CGFloat green, CGFloat blue) {
        id sublayer = objc::send<id>(classNamed("CALayer"), "layer"_sel);
        CGColorRef color = CGColorCreateGenericRGB(red, green, blue, 1);
        objc::send<void>(sublayer, "setBackgroundColor:"_sel, color);
        CGColorRelease(color);
        objc::send<void>(layer, "addSublayer:"_sel, sublayer);
        objc::send<void>(sublayer, "setFrame:"_sel, frame);
        return sublayer;
    }
};

constexpr int kLayerTitleBar = 28;

// A canvas at (20, 20), 100 by 100, painted red, with a green sublayer near its bottom left corner
// (layer geometry counts upward, as the canvas's view does) holding a blue one.
TEST_F(ViewLayerTest, SublayersDrawOverTheViewInItsCoordinates) {
    auto canvas = add<rendo::Canvas>(20, 20, 100, 100);
    canvas->Paint = [](rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>>) {
        g->setForeColor(rendo::RGB(255, 0, 0));
        g->FillRectangle(0, 0, g->Width(), g->Height());
    };
    id view = canvas->nativeView();
    objc::send<void>(view, "setWantsLayer:"_sel, YES);
    id root = objc::send<id>(view, "layer"_sel);
    id green = addSublayer(root, NSMakeRect(10, 10, 40, 30), 0, 1, 0);
    id blue = addSublayer(green, NSMakeRect(0, 0, 10, 10), 0, 0, 1);
    EXPECT_EQ(objc::send<id>(green, "superlayer"_sel), root);
    EXPECT_TRUE(NSEqualPoints(objc::send<NSPoint>(green, "position"_sel), NSMakePoint(30, 25)));
    EXPECT_TRUE(NSEqualRects(objc::send<NSRect>(green, "bounds"_sel), NSMakeRect(0, 0, 40, 30)));
    window->Show();
    // Window pixels: the canvas's bottom edge is at 20 + 100.
    const QImage image = renderWindow(window);
    const int bottom = kLayerTitleBar + 120;
    EXPECT_EQ(image.pixelColor(20 + 5, bottom - 5), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(20 + 45, bottom - 35), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(20 + 15, bottom - 15), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(20 + 55, bottom - 15), QColor(255, 0, 0));
    // A scale of 0 vertically collapses the green layer, the blue one with it, onto its centre line.
    objc::send<void>(green, "setAffineTransform:"_sel, CGAffineTransformMakeScale(1, 0));
    objc::send<void>(green, "removeAllAnimations"_sel);
    const QImage collapsed = renderWindow(window);
    EXPECT_EQ(collapsed.pixelColor(20 + 45, bottom - 35), QColor(255, 0, 0));
    EXPECT_EQ(collapsed.pixelColor(20 + 15, bottom - 15), QColor(255, 0, 0));
    objc::send<void>(blue, "removeFromSuperlayer"_sel);
    EXPECT_EQ(objc::send<id>(blue, "superlayer"_sel), nil);
}

TEST_F(ViewLayerTest, ALayerHoldsItsColoursAndDrawsItsBorderInside) {
    auto canvas = add<rendo::Canvas>(20, 20, 100, 100);
    objc::send<void>(canvas->nativeView(), "setWantsLayer:"_sel, YES);
    id layer =
        addSublayer(objc::send<id>(canvas->nativeView(), "layer"_sel), NSMakeRect(0, 0, 100, 100), 1, 1, 1);
    CGColorRef black = CGColorCreateGenericRGB(0, 0, 0, 1);
    objc::send<void>(layer, "setBorderColor:"_sel, black);
    objc::send<void>(layer, "setBorderWidth:"_sel, 4.0);
    CGColorRelease(black);
    EXPECT_EQ(CGColorGetComponents(objc::send<CGColorRef>(layer, "borderColor"_sel))[0], 0);
    EXPECT_EQ(CGColorGetComponents(objc::send<CGColorRef>(layer, "backgroundColor"_sel))[0], 1);
    window->Show();
    const QImage image = renderWindow(window);
    EXPECT_EQ(image.pixelColor(20 + 1, kLayerTitleBar + 70), QColor(0, 0, 0));
    EXPECT_EQ(image.pixelColor(20 + 6, kLayerTitleBar + 70), QColor(255, 255, 255));
}

// The change begins to animate when the turn is over: 0.25 s from where the layer was shown.
TEST_F(ViewLayerTest, AShownSublayerMovesImplicitlyUntilItsAnimationsAreRemoved) {
    AnimationClock clock;
    auto canvas = add<rendo::Canvas>(20, 20, 200, 100);
    objc::send<void>(canvas->nativeView(), "setWantsLayer:"_sel, YES);
    id layer =
        addSublayer(objc::send<id>(canvas->nativeView(), "layer"_sel), NSMakeRect(0, 0, 20, 20), 0, 0, 1);
    auto shown = [layer] {
        return objc::send<NSPoint>(objc::send<id>(layer, "presentationLayer"_sel), "position"_sel);
    };
    // Not shown yet: a change takes effect at once.
    objc::send<void>(layer, "setPosition:"_sel, NSMakePoint(20, 20));
    EXPECT_TRUE(NSEqualPoints(shown(), NSMakePoint(20, 20)));
    window->Show();
    renderWindow(window);
    objc::send<void>(layer, "setPosition:"_sel, NSMakePoint(120, 20));
    EXPECT_TRUE(NSEqualPoints(objc::send<NSPoint>(layer, "position"_sel), NSMakePoint(120, 20)));
    EXPECT_TRUE(NSEqualPoints(shown(), NSMakePoint(20, 20)));
    clock.advanceBy(125);
    EXPECT_NEAR(shown().x, 70, 1);
    clock.advanceBy(200);
    EXPECT_TRUE(NSEqualPoints(shown(), NSMakePoint(120, 20)));
    // Removed in the same turn, the change never animates.
    objc::send<void>(layer, "setPosition:"_sel, NSMakePoint(40, 20));
    objc::send<void>(layer, "removeAllAnimations"_sel);
    EXPECT_TRUE(NSEqualPoints(shown(), NSMakePoint(40, 20)));
    clock.advanceBy(50);
    EXPECT_TRUE(NSEqualPoints(shown(), NSMakePoint(40, 20)));
    // Removed while running, the layer jumps to the value set.
    objc::send<void>(layer, "setAffineTransform:"_sel, CGAffineTransformMakeScale(1, 0));
    clock.advanceBy(100);
    const CGAffineTransform halfway =
        objc::send<CGAffineTransform>(objc::send<id>(layer, "presentationLayer"_sel), "affineTransform"_sel);
    EXPECT_GT(halfway.d, 0);
    EXPECT_LT(halfway.d, 1);
    objc::send<void>(layer, "removeAllAnimations"_sel);
    EXPECT_EQ(
        objc::send<CGAffineTransform>(objc::send<id>(layer, "presentationLayer"_sel), "affineTransform"_sel)
            .d,
        0);
}

TEST_F(ViewLayerTest, ALayerBackedViewHasOneLayerThatRoundsItsDrawing) {
    auto canvas = add<rendo::Canvas>(20, 20, 60, 60);
    canvas->Paint = [](rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>>) {
        g->setForeColor(rendo::RGB(255, 0, 0));
        g->FillRectangle(0, 0, g->Width(), g->Height());
    };
    id view = canvas->nativeView();
    EXPECT_EQ(objc::send<id>(view, "layer"_sel), nil);
    objc::send<void>(view, "setWantsLayer:"_sel, YES);
    id layer = objc::send<id>(view, "layer"_sel);
    ASSERT_NE(layer, nil);
    EXPECT_EQ(objc::send<id>(view, "layer"_sel), layer);
    EXPECT_EQ(objc::send<id>(layer, "delegate"_sel), view);
    window->Show();
    constexpr int title = 28;
    EXPECT_EQ(renderWindow(window).pixelColor(21, title + 21), QColor(255, 0, 0));
    objc::send<void>(layer, "setCornerRadius:"_sel, 12.0);
    EXPECT_EQ(objc::send<double>(layer, "cornerRadius"_sel), 12.0);
    const QImage rounded = renderWindow(window);
    EXPECT_NE(rounded.pixelColor(21, title + 21), QColor(255, 0, 0));
    EXPECT_EQ(rounded.pixelColor(50, title + 50), QColor(255, 0, 0));
}

// A layer-backed view whose drawing goes only over what lies beneath (a box's), or an opaque one (a
// canvas), shows as its layer laid over the window would: a translucent fill tints the red beneath.
TEST_F(ViewLayerTest, ALayerDrawnOnlyOverOrOpaqueShowsAsItsImageWould) {
    auto canvas = add<rendo::Canvas>(20, 20, 100, 60);
    canvas->Paint = [](rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>>) {
        g->setForeColor(rendo::RGB(255, 0, 0));
        g->FillRectangle(0, 0, g->Width(), g->Height());
    };
    objc::send<void>(canvas->nativeView(), "setWantsLayer:"_sel, YES);
    id box = objc::send<id>(objc::send<id>(classNamed("NSBox"), "alloc"_sel), "initWithFrame:"_sel,
                            NSMakeRect(0, 0, 50, 60));
    objc::send<void>(box, "setBoxType:"_sel, NSInteger(4));
    objc::send<void>(box, "setBorderWidth:"_sel, 0.0);
    objc::send<void>(box, "setFillColor:"_sel,
                     objc::send<id>(classNamed("NSColor"), "colorWithCalibratedRed:green:blue:alpha:"_sel,
                                    0.0, 0.0, 1.0, 0.5));
    objc::send<void>(box, "setWantsLayer:"_sel, YES);
    objc::send<void>(canvas->nativeView(), "addSubview:"_sel, box);
    objc::send<void>(box, "release"_sel);
    window->Show();
    const QImage image = renderWindow(window);
    const QColor tinted = image.pixelColor(20 + 25, kLayerTitleBar + 50);
    EXPECT_NEAR(tinted.red(), 128, 2);
    EXPECT_EQ(tinted.green(), 0);
    EXPECT_NEAR(tinted.blue(), 128, 2);
    EXPECT_EQ(image.pixelColor(20 + 75, kLayerTitleBar + 50), QColor(255, 0, 0));
}

// Copy blend mode replaces the layer's pixels, which then go over the window: a translucent fill
// tints the window's background instead of darkening it, even where only part of the view redraws.
TEST_F(ViewLayerTest, ALayerBackedViewsCopyBlendModeTintsWhatLiesBeneath) {
    auto canvas = add<rendo::Canvas>(20, 20, 120, 60);
    canvas->setTransparent(true);
    bool tint = false;
    canvas->Paint = [&tint](rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>>) {
        if (!tint)
            return;
        auto* cg = reinterpret_cast<CGContextRef>(g->Handle(rendo::Graphics::HandleTypeCGContext));
        CGContextSetBlendMode(cg, kCGBlendModeCopy);
        g->setDrawingColor(rendo::RGB(0, 0, 255, 128));
        g->FillRectangle(0, 0, g->Width(), g->Height());
        CGContextSetBlendMode(cg, kCGBlendModeNormal);
    };
    objc::send<void>(canvas->nativeView(), "setWantsLayer:"_sel, YES);
    window->Show();
    constexpr int title = 28;
    const QPoint inside(60, title + 40);
    const QColor beneath = renderWindow(window).pixelColor(inside);
    tint = true;
    auto expectTinted = [&beneath](const QColor& tinted) {
        EXPECT_NEAR(tinted.red(), beneath.red() / 2, 2);
        EXPECT_NEAR(tinted.green(), beneath.green() / 2, 2);
        EXPECT_NEAR(tinted.blue(), (beneath.blue() + 255) / 2, 2);
    };
    expectTinted(renderWindow(window).pixelColor(inside));
    // A part of the view alone, as an update of a small area paints it.
    QWidget* frame = cocoa::widgetOfWindow(objc::toId(window->Handle()));
    expectTinted(frame->grab(QRect(inside - QPoint(10, 10), QSize(30, 20))).toImage().pixelColor(10, 10));
}

// Layers drawn one after another in a paint share one buffer, as large as the largest of them, which
// goes back once painting has rested: the window keeps no layer's memory between paints.
TEST_F(ViewLayerTest, LayersShareOneBufferThatGoesBackWhenPaintingRests) {
    for (const auto& [left, width, height] : { std::tuple(20, 120, 60), std::tuple(160, 40, 90) }) {
        auto canvas = add<rendo::Canvas>(left, 20, width, height);
        canvas->setTransparent(true);
        canvas->Paint = [](rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>>) {
            g->setDrawingColor(rendo::RGB(0, 0, 255, 128));
            g->FillRectangle(0, 0, g->Width(), g->Height());
        };
        objc::send<void>(canvas->nativeView(), "setWantsLayer:"_sel, YES);
    }
    window->Show();
    renderWindow(window);
    EXPECT_EQ(cocoa::appkit::sharedLayerBytes(), std::size_t(120 * 60 * 4)) << "the larger layer's bytes";
    EXPECT_TRUE(runUntilTimersDueWithin([] { return cocoa::appkit::sharedLayerBytes() == 0; },
                                        std::chrono::milliseconds(1250)))
        << "the buffer goes back a quarter of a second after the last paint";
}

// A layer-backed view that updates its layer instead of drawing (here a transparent canvas with
// nothing to draw) shows what lies beneath it, and its layer's own colour once it has one; given
// something to draw, it draws again.
TEST_F(ViewLayerTest, AViewThatUpdatesItsLayerShowsItsLayerOverWhatLiesBeneath) {
    const auto filler = [](rendo::Color colour) {
        return [colour](rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>>) {
            g->setDrawingColor(colour);
            g->FillRectangle(0, 0, g->Width(), g->Height());
        };
    };
    auto beneath = add<rendo::Canvas>(20, 20, 100, 60);
    beneath->Paint = filler(rendo::RGB(255, 0, 0));
    auto canvas = add<rendo::Canvas>(20, 20, 100, 60);
    canvas->setTransparent(true);
    id view = canvas->nativeView();
    objc::send<void>(view, "setWantsLayer:"_sel, YES);
    ASSERT_TRUE(objc::send<BOOL>(view, "wantsUpdateLayer"_sel));
    window->Show();
    const QPoint inside(60, kLayerTitleBar + 40);
    EXPECT_EQ(renderWindow(window).pixelColor(inside), QColor(255, 0, 0));
    CGColorRef green = CGColorCreateGenericRGB(0, 1, 0, 1);
    objc::send<void>(objc::send<id>(view, "layer"_sel), "setBackgroundColor:"_sel, green);
    CGColorRelease(green);
    EXPECT_EQ(renderWindow(window).pixelColor(inside), QColor(0, 255, 0));
    canvas->Paint = filler(rendo::RGB(0, 0, 255));
    EXPECT_FALSE(objc::send<BOOL>(view, "wantsUpdateLayer"_sel));
    EXPECT_EQ(renderWindow(window).pixelColor(inside), QColor(0, 0, 255));
}

TEST_F(ViewLayerTest, RemovingAllAnimationsEndsThemAtTheirEndValues) {
    auto canvas = add<rendo::Canvas>(20, 20, 60, 60);
    id view = canvas->nativeView();
    objc::send<void>(view, "setWantsLayer:"_sel, YES);
    window->Show();
    id contextClass = reinterpret_cast<id>(objc_getClass("NSAnimationContext"));
    objc::send<void>(contextClass, "beginGrouping"_sel);
    objc::send<void>(objc::send<id>(contextClass, "currentContext"_sel), "setDuration:"_sel, 30.0);
    const NSRect end = NSMakeRect(100, 50, 60, 60);
    objc::send<void>(objc::send<id>(view, "animator"_sel), "setFrame:"_sel, end);
    objc::send<void>(objc::send<id>(view, "animator"_sel), "setAlphaValue:"_sel, 0.25);
    objc::send<void>(contextClass, "endGrouping"_sel);
    EXPECT_FALSE(NSEqualRects(objc::send<NSRect>(view, "frame"_sel), end));
    objc::send<void>(objc::send<id>(view, "layer"_sel), "removeAllAnimations"_sel);
    EXPECT_TRUE(NSEqualRects(objc::send<NSRect>(view, "frame"_sel), end));
    EXPECT_EQ(objc::send<double>(view, "alphaValue"_sel), 0.25);
}

} // namespace

} // namespace kivo::test
