// The layer of a layer-backed view: nil without wantsLayer, one per view, its corner radius rounding
// the view's drawing, its own transparent surface for the copy blend mode, and removeAllAnimations
// ending the animator's animations at their end values.

#include "tests/support/RenderWindow.h"
#include "tests/ui/controls/ControlsTest.h"

#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/coregraphics/CGContext.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/ui/Canvas.h"

namespace kivo::test {

namespace {

class ViewLayerTest : public ControlsTest {};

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
