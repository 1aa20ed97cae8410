// A window of standard controls rendered whole, checked at chosen pixels.

#include "tests/ui/controls/ControlsTest.h"

#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/ui/controls/CheckBox.h"
#include "platform/rendo/ui/controls/GroupBox.h"
#include "platform/rendo/ui/controls/Label.h"
#include "platform/rendo/ui/controls/Rectangle.h"
#include "tests/support/ObjCTestHelpers.h"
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

id deviceColor(double red, double green, double blue) {
    return objc::send<id>(classNamed("NSColor"), "colorWithSRGBRed:green:blue:alpha:"_sel, red, green, blue,
                          1.0);
}

// A group box's view is an NSBox: made a custom box through AppKit, it draws its fill and border
// and reads them back, and the controls inside it draw above them.
TEST_F(RenderTest, AGroupBoxDrawsAsTheCustomBoxItsViewWasMade) {
    auto box = add<rendo::GroupBox>(20, 20, 120, 80);
    box->setCaption("Swatch");
    auto inside = add<rendo::Rectangle>(60, 40, 20, 20);
    inside->setFillColor(rendo::RGB(0, 0, 255));
    inside->setParent(box);
    id view = objc::toId(box->Handle());
    EXPECT_EQ(text(objc::send<id>(view, "title"_sel)), "Swatch");
    objc::send<void>(view, "setBoxType:"_sel, NSInteger(4));
    objc::send<void>(view, "setFillColor:"_sel, deviceColor(1, 0, 0));
    objc::send<void>(view, "setBorderColor:"_sel, deviceColor(0, 1, 0));
    objc::send<void>(view, "setBorderWidth:"_sel, 2.0);
    objc::send<void>(view, "setCornerRadius:"_sel, 6.0);
    EXPECT_TRUE(
        objc::send<BOOL>(objc::send<id>(view, "fillColor"_sel), "isEqual:"_sel, deviceColor(1, 0, 0)));
    window->Show();
    const QImage image = renderWindow(window);
    EXPECT_EQ(image.pixelColor(30, kTitleBar + 70), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(80, kTitleBar + 21), QColor(0, 255, 0));
    EXPECT_EQ(image.pixelColor(70, kTitleBar + 50), QColor(0, 0, 255));
    EXPECT_NE(image.pixelColor(20, kTitleBar + 20), QColor(0, 255, 0)) << "the corners are rounded";
}

} // namespace

} // namespace kivo::test
