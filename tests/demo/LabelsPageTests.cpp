// The "Labels" page as the main window shows it: its four sample items side by side, in the light
// and the dark appearance; the pictures are kept for review.

#include "demo/pages/text/labelColors.h"
#include "demo/pages/text/labelFontsAndSizes.h"
#include "demo/pages/text/labelWeights.h"
#include "demo/pages/text/labelmacOS11Fonts.h"
#include "kit/flexview/VqFlexView.h"
#include "tests/demo/DemoWindowTest.h"
#include "tests/support/RenderWindow.h"
#include "tests/ui/WindowInput.h"

namespace kivo::test {
namespace {

class LabelsPageTest : public DemoWindowTest {};

// The box of an item, as the picture of the window shows it.
QRect boxInWindow(const rendo::Ref<VqFlexViewItem>& item) {
    QWidget* widget = widgetOf(item->nativeView());
    return QRect(widget->mapTo(widget->window(), QPoint()), widget->size());
}

TEST_F(LabelsPageTest, ShowsTheFourSampleBoxesInLightAndDark) {
    auto window = openWindow(true);
    window->setWidth(1400);
    window->setHeight(900);
    ASSERT_TRUE(runUntil([&] { return qtWindow(window)->isExposed(); }));
    for (const char* appearance : { "NSAppearanceNameAqua", "NSAppearanceNameDarkAqua" }) {
        objc::send<void>(objc::toId(window->Handle()), "setAppearance:"_sel,
                         objc::send<id>(reinterpret_cast<id>(objc_getClass("NSAppearance")),
                                        "appearanceNamed:"_sel, ns(appearance)));
        showPage(*window, demoPageID::labels);
        processEvents();
        const auto& items = demoWindowTesting::VqFlexView1(*window)->items;
        ASSERT_EQ(items.size(), 4u);
        EXPECT_TRUE(rendo::IsA<labelWeights>(items[0]));
        EXPECT_TRUE(rendo::IsA<labelColors>(items[1]));
        EXPECT_TRUE(rendo::IsA<labelFontsAndSizes>(items[2]));
        EXPECT_TRUE(rendo::IsA<labelmacOS11Fonts>(items[3]));
        const QImage picture = renderWindow(window);
        const QRect whole = picture.rect();
        for (const auto& item : items)
            EXPECT_TRUE(whole.contains(boxInWindow(item))) << "each box in sight";
        const bool dark = std::string_view(appearance) == "NSAppearanceNameDarkAqua";
        const QRect colors = boxInWindow(items[1]);
        EXPECT_EQ(picture.pixelColor(colors.center()).lightness() < 128, dark)
            << "the page follows " << appearance;
        EXPECT_TRUE(picture.save(QString::fromStdString(
            (folder() / (dark ? "labels-page-dark.png" : "labels-page-light.png")).string())));
    }
}

} // namespace
} // namespace kivo::test
