// An effect view blending within its window draws what lies beneath it by rendering the widgets
// there: the hidden ones keep the moves and resizes they have not heard of until they show. What lies
// beneath is blurred, and a plain backdrop shows as itself under the tint.

#include "tests/ui/FrameworkTest.h"

#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/rendo/ui/Canvas.h"
#include "platform/rendo/ui/controls/Label.h"

#include <QLabel>

namespace kivo::test {

namespace {

constexpr NSInteger kBlendingWithinWindow = 1;
constexpr NSInteger kStateActive = 1;

using EffectViewBeneathTest = FrameworkTest;

TEST_F(EffectViewBeneathTest, AHiddenControlIsLaidOutWhenItShowsNotWhenAnEffectViewDraws) {
    auto window = makeFrameworkWindow();
    window->setBounds(rendo::New<rendo::Rect>(100, 100, 300, 200));
    auto label = placeControl<rendo::Label>(window, 20, 20, 100, 20);
    label->setText("Beneath");
    window->Show();
    processEvents();
    auto* shown = cocoa::widgetOfView(label->nativeView())->findChild<QLabel*>();
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->width(), 100);

    label->setVisible(false);
    label->setWidth(160);
    id effect = objc::send<id>(objc::send<id>(classNamed("NSVisualEffectView"), "alloc"_sel),
                               "initWithFrame:"_sel, NSMakeRect(0, 0, 300, 200));
    objc::send<void>(effect, "setBlendingMode:"_sel, kBlendingWithinWindow);
    objc::send<void>(effect, "setState:"_sel, kStateActive);
    objc::send<void>(window->controlsView(), "addSubview:"_sel, effect);
    objc::send<void>(effect, "release"_sel);
    processEvents();
    cocoa::widgetOfView(effect)->repaint();
    EXPECT_EQ(shown->width(), 100) << "the hidden label was laid out for the effect view's drawing";

    label->setVisible(true);
    processEvents();
    EXPECT_EQ(shown->width(), 160);
    EXPECT_EQ(shown->geometry(), shown->parentWidget()->rect());
}

// Two canvases side by side, red on the left and blue on the right of x = 150, under an active
// effect view across them: far from the edge the material shows its tint over the red alone, near the
// edge over a blur of both colours. Once both are red, the backdrop of one colour shows as it is,
// the same at the edge as far from it.
TEST_F(EffectViewBeneathTest, TheMaterialBlursWhatLiesBeneathAndShowsAPlainBackdropAsItIs) {
    auto window = makeFrameworkWindow();
    window->setBounds(rendo::New<rendo::Rect>(100, 100, 300, 200));
    const auto filled = [](const rendo::Color& colour) {
        return [&colour](rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>>) {
            g->setDrawingColor(colour);
            g->FillRectangle(0, 0, g->Width(), g->Height());
        };
    };
    const rendo::Color red = rendo::RGB(255, 0, 0);
    rendo::Color rightColour = rendo::RGB(0, 0, 255);
    placeControl<rendo::Canvas>(window, 0, 0, 150, 200)->Paint = filled(red);
    auto right = placeControl<rendo::Canvas>(window, 150, 0, 150, 200);
    right->Paint = filled(rightColour);
    id effect = objc::send<id>(objc::send<id>(classNamed("NSVisualEffectView"), "alloc"_sel),
                               "initWithFrame:"_sel, NSMakeRect(0, 100, 300, 60));
    objc::send<void>(effect, "setBlendingMode:"_sel, kBlendingWithinWindow);
    objc::send<void>(effect, "setState:"_sel, kStateActive);
    objc::send<void>(window->controlsView(), "addSubview:"_sel, effect);
    objc::send<void>(effect, "release"_sel);
    window->Show();
    processEvents();
    const auto shown = [&] { return cocoa::widgetOfView(effect)->grab().toImage(); };
    const QImage split = shown();
    const QColor overRed = split.pixelColor(20, 30);
    EXPECT_GT(overRed.red(), overRed.blue() + 20);
    const QColor nearEdge = split.pixelColor(148, 30);
    EXPECT_GT(nearEdge.blue(), overRed.blue() + 10) << "blue from beyond the edge is blurred in";
    EXPECT_LT(nearEdge.red(), overRed.red() - 10) << "red beside the edge is blurred out";

    rightColour = red;
    right->Invalidate(false);
    objc::send<void>(effect, "setNeedsDisplay:"_sel, YES);
    processEvents();
    const QImage plain = shown();
    for (const int x : { 20, 148, 280 })
        EXPECT_EQ(plain.pixelColor(x, 30), overRed) << x;
}

} // namespace

} // namespace kivo::test
