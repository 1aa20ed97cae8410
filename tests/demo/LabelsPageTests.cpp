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

#include <algorithm>
#include <cstdlib>
#include <map>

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

// The ink of a picture's area: how far each pixel is from the area's ground, its most common colour.
struct labelInk {
    const QImage& picture;
    QRect area;
    int ground = 0;

    labelInk(const QImage& shown, QRect within)
        : picture(shown)
        , area(within) {
        std::map<QRgb, int> counts;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                ++counts[picture.pixel(x, y)];
        ground = qGray(
            std::ranges::max_element(counts, {}, [](const auto& entry) { return entry.second; })->first);
    }
    int at(int x, int y) const { return std::abs(qGray(picture.pixel(x, y)) - ground); }
    // The columns and rows where ink shows clearly.
    QRect inked() const {
        QRect found;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (at(x, y) > 64)
                    found |= QRect(x, y, 1, 1);
        return found;
    }
    double sum(QRect part) const {
        double ink = 0;
        for (int y = part.top(); y <= part.bottom(); ++y)
            for (int x = part.left(); x <= part.right(); ++x)
                ink += at(x, y);
        return ink;
    }
};

QRect labelInWindow(const rendo::Ref<rendo::Label>& label) {
    QWidget* widget = widgetOf(label->nativeView());
    return QRect(widget->mapTo(widget->window(), QPoint()), widget->size());
}

// The weights draw with more ink as they grow, from Thin to Black (UltraLight as much as Thin: at this
// size it draws in Thin's face), and the UI fonts of 10, 12, 13 and 14 points stand taller in that
// order.
TEST_F(LabelsPageTest, WeightsDrawWithGrowingInkAndSizesWithGrowingHeight) {
    auto window = openWindow(true);
    window->setWidth(1400);
    window->setHeight(900);
    ASSERT_TRUE(runUntil([&] { return qtWindow(window)->isExposed(); }));
    showPage(*window, demoPageID::labels);
    processEvents();
    const auto& items = demoWindowTesting::VqFlexView1(*window)->items;
    ASSERT_EQ(items.size(), 4u);
    const QImage picture = renderWindow(window);
    const auto weights = rendo::Cast<labelWeights>(items[0]);
    double lighter = 0;
    // Listed from Black down to UltraLight, Thin above Light; all begin with the same "NSFontWeight".
    for (std::size_t index : { 8, 6, 7, 5, 4, 3, 2, 1, 0 }) {
        const auto& label = weights->labelWeightExamples(index);
        const labelInk ink(picture, labelInWindow(label));
        const QRect text = ink.inked();
        const double ofPrefix =
            ink.sum(text.adjusted(0, 0, -text.width() + int(label->TextWidth("NSFontWeight")), 0));
        if (index == 6) {
            EXPECT_NEAR(ofPrefix, lighter, lighter * 0.05) << label->Text().str();
        } else {
            EXPECT_GT(ofPrefix, lighter * 1.05) << label->Text().str();
        }
        lighter = ofPrefix;
    }
    const auto fonts = rendo::Cast<labelFontsAndSizes>(items[2]);
    int shorter = 0;
    // labelFontOfSize: (10), userFontOfSize: (12), menuFontOfSize: (13), menuBarFontOfSize: (14): no
    // descenders, so the ink's height is the font's.
    for (std::size_t index : { 0, 8, 3, 2 }) {
        const auto& label = fonts->labelExamplesUIElement(index);
        const int height = labelInk(picture, labelInWindow(label)).inked().height();
        EXPECT_GT(height, shorter) << label->Text().str();
        shorter = height;
    }
}

} // namespace
} // namespace kivo::test
