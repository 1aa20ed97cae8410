// A window of standard controls rendered whole, checked at chosen pixels.

#include "tests/ui/controls/ControlsTest.h"

#include "platform/rendo/ui/controls/CheckBox.h"
#include "platform/rendo/ui/controls/Label.h"
#include "platform/rendo/ui/controls/Rectangle.h"
#include "tests/support/RenderWindow.h"

namespace kivo::test {

namespace {

constexpr int kTitleBar = 28;

class RenderTest : public ControlsTest {
protected:
    // Whether any pixel of the area in content coordinates is darker than `level` in every channel.
    static bool hasDarkPixel(const QImage& image, QRect area, int level = 100) {
        area.translate(0, kTitleBar);
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() < level && c.green() < level && c.blue() < level)
                    return true;
            }
        return false;
    }
};

TEST_F(RenderTest, ControlsPaintBelowTheTitleBar) {
    auto swatch = add<rendo::Rectangle>(20, 20, 60, 40);
    swatch->setFillColor(rendo::RGB(0, 0, 255));
    swatch->setBorderColor(rendo::RGB(255, 0, 0));
    swatch->setBorderThickness(3);
    auto label = add<rendo::Label>(100, 20, 200, 24);
    label->setText("Hello");
    label->setTextColor(rendo::RGB(0, 0, 0));
    add<rendo::CheckBox>(100, 60, 200, 24)->setCaption("Check");
    window->Show();
    const QImage image = renderWindow(window);
    ASSERT_EQ(image.size(), QSize(400, 328));
    EXPECT_EQ(image.pixelColor(50, kTitleBar + 40), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(21, kTitleBar + 40), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(50, kTitleBar + 58), QColor(255, 0, 0));
    EXPECT_NE(image.pixelColor(50, kTitleBar + 61), QColor(255, 0, 0));
    EXPECT_TRUE(hasDarkPixel(image, QRect(100, 20, 60, 24)));
    EXPECT_FALSE(hasDarkPixel(image, QRect(240, 20, 60, 24)));
    // The title bar is drawn too: its middle is not the content's background.
    EXPECT_NE(image.pixelColor(200, kTitleBar / 2), image.pixelColor(200, 200));
}

TEST_F(RenderTest, ACheckedBoxPaintsDifferently) {
    auto box = add<rendo::CheckBox>(20, 20, 24, 24);
    window->Show();
    const QImage unchecked = renderWindow(window).copy(20, kTitleBar + 20, 24, 24);
    box->setValue(true);
    const QImage checked = renderWindow(window).copy(20, kTitleBar + 20, 24, 24);
    EXPECT_NE(unchecked, checked);
}

} // namespace

} // namespace kivo::test
