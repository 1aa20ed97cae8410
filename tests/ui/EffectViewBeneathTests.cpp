// An effect view blending within its window draws what lies beneath it by rendering the widgets
// there: the hidden ones keep the moves and resizes they have not heard of until they show.

#include "tests/ui/FrameworkTest.h"

#include "platform/cocoa/appkit/views/NativeWidgets.h"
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

} // namespace

} // namespace kivo::test
