// Restyled framework controls: what each sends in Open, the looks that follow, and the icon well's
// references to its image.

#include "kit/native/RestyledControls.h"
#include "platform/cocoa/appkit/drawing/DrawingQt.h"
#include "tests/kit/native/NativeTest.h"
#include "tests/ui/WindowInput.h"

#include <QPushButton>

namespace kivo::test {

namespace {

using ControlSize = AppKit::NSControlSizeValue;
using Border = KIVO::VqControlBorder;

class RestyledTest : public NativeTest {
protected:
    static NSUInteger retainCountOf(id object) { return objc::send<NSUInteger>(object, "retainCount"_sel); }
    static double fontSizeOf(id view) {
        return objc::send<double>(objc::send<id>(view, "font"_sel), "pointSize"_sel);
    }
    static QPushButton* pushButtonOf(const rendo::Ref<rendo::RectControl>& control) {
        return qobject_cast<QPushButton*>(cocoa::widgetOfView(viewOf(control))->focusProxy());
    }
};

} // namespace

TEST_F(RestyledTest, PopupMenusTakeStyleBorderAndSizeInOpen) {
    auto plain = add<VqPopupMenu>(10, 10, 120, 22);
    auto styled = add<VqPopupMenu>(10, 40, 120, 22);
    plain->controlStyle = 1;
    styled->isDropDown = true;
    styled->controlStyle = 4;
    styled->controlSize = ControlSize::small;
    styled->border = Border::none;
    const NSUInteger ownBezel = objc::send<NSUInteger>(viewOf(plain), "bezelStyle"_sel);
    show();
    EXPECT_EQ(objc::send<NSUInteger>(viewOf(plain), "bezelStyle"_sel), ownBezel);
    EXPECT_FALSE(objc::send<BOOL>(viewOf(plain), "pullsDown"_sel));
    EXPECT_TRUE(objc::send<BOOL>(viewOf(plain), "isBordered"_sel));
    EXPECT_EQ(objc::send<NSUInteger>(viewOf(styled), "bezelStyle"_sel), 4u);
    EXPECT_TRUE(objc::send<BOOL>(viewOf(styled), "pullsDown"_sel));
    EXPECT_FALSE(objc::send<BOOL>(viewOf(styled), "isBordered"_sel));
    EXPECT_EQ(objc::send<NSUInteger>(viewOf(styled), "controlSize"_sel), 1u);
    EXPECT_EQ(fontSizeOf(viewOf(styled)), 11);
}

TEST_F(RestyledTest, CheckBoxesTakeASmallerSizeAndItsFont) {
    auto regular = add<VqCheckBox>(10, 10, 120, 22);
    auto small = add<VqCheckBox>(10, 40, 120, 22);
    small->controlSize = ControlSize::small;
    show();
    EXPECT_EQ(objc::send<NSUInteger>(viewOf(regular), "controlSize"_sel), 0u);
    EXPECT_EQ(fontSizeOf(viewOf(regular)), 13);
    EXPECT_EQ(objc::send<NSUInteger>(viewOf(small), "controlSize"_sel), 1u);
    EXPECT_EQ(fontSizeOf(viewOf(small)), 11);
}

TEST_F(RestyledTest, PushButtonBordersFollowThePointer) {
    auto unchanged = add<VqPushButton>(10, 10, 100, 24);
    auto hover = add<VqPushButton>(10, 50, 100, 24);
    auto borderless = add<VqPushButton>(10, 90, 100, 24);
    hover->border = Border::whileMouseInside;
    borderless->border = Border::none;
    show();
    EXPECT_FALSE(pushButtonOf(unchanged)->isFlat());
    EXPECT_TRUE(pushButtonOf(hover)->isFlat());
    EXPECT_TRUE(pushButtonOf(borderless)->isFlat());
    QWidget* content = widgetOf(window->controlsView());
    QTest::mouseMove(qtWindow(window), content->mapTo(content->window(), QPoint(250, 150)));
    processEvents();
    QTest::mouseMove(qtWindow(window), content->mapTo(content->window(), QPoint(60, 62)));
    EXPECT_TRUE(runUntil([&] { return !pushButtonOf(hover)->isFlat(); }));
    QTest::mouseMove(qtWindow(window), content->mapTo(content->window(), QPoint(250, 150)));
    EXPECT_TRUE(runUntil([&] { return pushButtonOf(hover)->isFlat(); }));
    EXPECT_TRUE(pushButtonOf(borderless)->isFlat());
}

TEST_F(RestyledTest, DestructiveButtonsAreMarkedOnlyWhereTheSystemHasTheFlag) {
    struct Case {
        const char* name;
        int major, minor;
        bool marked;
    } cases[] = { { "10.15", 10, 15, false }, { "11", 11, 0, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reportVersion(c.major, c.minor);
        auto own = makeFrameworkWindow();
        auto button = placeControl<VqPushButton>(own, 10, 10, 100, 24);
        button->destructive = true;
        own->Show();
        processEvents();
        EXPECT_EQ(bool(objc::send<BOOL>(viewOf(button), "hasDestructiveAction"_sel)), c.marked);
        const QColor text = pushButtonOf(button)->palette().color(QPalette::ButtonText);
        EXPECT_EQ(text.red() > 200 && text.green() < 100, c.marked);
    }
}

TEST_F(RestyledTest, IconWellsHoldTheirImageAndShowItFramelessAndScaled) {
    QImage red(8, 8, QImage::Format_ARGB32_Premultiplied);
    red.fill(Qt::red);
    id image = objc_retain(cocoa::makeNSImage(red));
    const NSUInteger before = retainCountOf(image);
    auto well = add<VqIconWell>(20, 20, 40, 40);
    // The well and its image view hold it.
    well->setNSImage(image);
    EXPECT_EQ(retainCountOf(image), before + 2);
    // The image it already holds, again.
    well->setNSImage(image);
    EXPECT_EQ(retainCountOf(image), before + 2);
    show();
    EXPECT_EQ(objc::send<id>(viewOf(well), "image"_sel), image);
    const QImage shown = renderWindow(window);
    EXPECT_EQ(pixel(shown, 21, 40), QColor(Qt::red));
    EXPECT_EQ(pixel(shown, 58, 40), QColor(Qt::red));

    well->setNSImage(nil);
    EXPECT_EQ(well->NSImage(), nil);
    EXPECT_EQ(objc::send<id>(viewOf(well), "image"_sel), nil);
    EXPECT_EQ(retainCountOf(image), before);
    window->close();
    EXPECT_EQ(retainCountOf(image), before);
    objc_release(image);
}

TEST_F(RestyledTest, ClosingAnIconWellReleasesItsImage) {
    QImage blue(4, 4, QImage::Format_ARGB32_Premultiplied);
    blue.fill(Qt::blue);
    id image = objc_retain(cocoa::makeNSImage(blue));
    auto well = add<VqIconWell>(20, 20, 40, 40);
    int closes = 0;
    well->Close = [&] { ++closes; };
    show();
    well->setNSImage(image);
    const NSUInteger held = retainCountOf(image);
    window->close();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(retainCountOf(image), held - 1);
    objc_release(image);
}

} // namespace kivo::test
