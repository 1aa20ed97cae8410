// The partial toolbar: the disabled path, configuration of the window and its spacer item, the
// background styles and colour, the separator's styles, the saved settings, the fades and the window
// drag.

#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "kit/controls/VqPartialToolbar.h"
#include "kit/util/DocumentWindows.h"
#include "tests/kit/controls/ControlsTest.h"

namespace kivo::test {

namespace {

class PartialToolbarTest : public ControlsTest {
protected:
    PartialToolbarTest() {
        window->setBounds(rendo::New<rendo::Rect>(100, 100, 500, 300));
        window->AddControl(toolbar);
        KIVO::operatingSystemisAtLeastBigSur = true;
    }
    ~PartialToolbarTest() override { KIVO::operatingSystemisAtLeastBigSur = m_bigSur; }

    id nativeWindow() const { return objc::toId(window->Handle()); }
    NSSize spacerSize() const { return objc::send<NSSize>(bar->spacerItem(), "minSize"_sel); }

    rendo::Ref<rendo::Toolbar> toolbar = rendo::New<rendo::Toolbar>();
    rendo::Ref<VqPartialToolbar> bar = add<VqPartialToolbar>(200, 0, 300, 40);

private:
    bool m_bigSur = KIVO::operatingSystemisAtLeastBigSur;
};

} // namespace

TEST_F(PartialToolbarTest, ADisabledBarOnlyMovesOutOfSight) {
    bar->disable = true;
    show();
    const NSUInteger mask = objc::send<NSUInteger>(nativeWindow(), "styleMask"_sel);
    bar->configureWithToolbar(toolbar);
    EXPECT_TRUE(bar->ready);
    EXPECT_EQ(bar->Top(), -40);
    EXPECT_EQ(bar->effectView(), nil);
    EXPECT_EQ(toolbar->Count(), 0);
    EXPECT_EQ(objc::send<NSUInteger>(nativeWindow(), "styleMask"_sel), mask);
    EXPECT_FALSE(objc::send<BOOL>(nativeWindow(), "titlebarAppearsTransparent"_sel));
    bar->setToolbarBackgroundNSColor(
        objc::send<id>(reinterpret_cast<id>(AppKit::NSColorClass), "redColor"_sel));
    EXPECT_EQ(bar->toolbarBackgroundNSColor(), nil);
}

TEST_F(PartialToolbarTest, ConfigurationMakesTheTitleBarTheBarsAndReservesTheLeftPart) {
    show();
    bar->configureWithToolbar(toolbar);
    EXPECT_TRUE(bar->ready);
    EXPECT_TRUE(objc::send<BOOL>(nativeWindow(), "titlebarAppearsTransparent"_sel));
    EXPECT_TRUE(objc::send<NSUInteger>(nativeWindow(), "styleMask"_sel) & 0x8000);
    EXPECT_EQ(objc::send<NSInteger>(nativeWindow(), "toolbarStyle"_sel), 3);
    EXPECT_EQ(bar->Top(), 0);
    EXPECT_EQ(bar->Height(), int(KIVO::NSWIndowChromeHeight(nativeWindow())));
    EXPECT_EQ(bar->layoutInset, bar->Height());
    // Made 39 high over a strip of 1 at the bottom, then grown with the bar.
    const NSRect effect = frameOf(bar->effectView());
    EXPECT_GT(effect.origin.y, 0) << "the strip at the bottom is left for the separator";
    EXPECT_DOUBLE_EQ(effect.origin.y + effect.size.height, bar->Height());
    EXPECT_EQ(subviewsOf(viewOf(bar)).back(), bar->effectView()) << "the effect view lies above the box";

    ASSERT_EQ(toolbar->Count(), 1);
    EXPECT_EQ(toolbar->Item(0)->Caption(), " ");
    EXPECT_TRUE(objc::send<BOOL>(bar->spacerItem(), "isNavigational"_sel));
    struct Case {
        int left;
        double width;
    } cases[] = { { 200, 120 }, { 80, 0 }, { 50, 0 } };
    for (const Case& c : cases) {
        bar->setLeft(c.left);
        EXPECT_EQ(spacerSize().width, c.width) << c.left;
        EXPECT_EQ(spacerSize().height, 20);
        EXPECT_EQ(objc::send<NSSize>(bar->spacerItem(), "maxSize"_sel).width, c.width);
    }
}

TEST_F(PartialToolbarTest, BeforeBigSurTheTitleIsHiddenAndTheSpacerFollowsItsVisibility) {
    reportVersion(10, 15);
    KIVO::operatingSystemisAtLeastBigSur = false;
    show();
    bar->configureWithToolbar(toolbar);
    EXPECT_EQ(objc::send<NSInteger>(nativeWindow(), "titleVisibility"_sel), 1);
    EXPECT_EQ(spacerSize().width, 120);
    objc::send<void>(nativeWindow(), "setTitleVisibility:"_sel, NSInteger(0));
    bar->setLeft(200);
    EXPECT_EQ(spacerSize().width, 200);
    bar->setBackgroundStyle(VqPartialToolbar::solid);
    EXPECT_EQ(objc::send<NSInteger>(bar->effectView(), "material"_sel), 5);
    KIVO::operatingSystemisAtLeastBigSur = true;
    bar->setBackgroundStyle(VqPartialToolbar::solid);
    EXPECT_EQ(objc::send<NSInteger>(bar->effectView(), "material"_sel), 10);
}

TEST_F(PartialToolbarTest, AColourShowsTheBoxAndNilTheEffectView) {
    bar->setBackgroundStyle(VqPartialToolbar::solid);
    show();
    bar->configureWithToolbar(toolbar);
    EXPECT_EQ(objc::send<NSInteger>(bar->effectView(), "material"_sel), 10) << "solid before configuration";
    id red = objc::send<id>(reinterpret_cast<id>(AppKit::NSColorClass), "redColor"_sel);
    bar->setToolbarBackgroundNSColor(red);
    EXPECT_FALSE(objc::send<BOOL>(bar->backgroundBox(), "isHidden"_sel));
    EXPECT_TRUE(objc::send<BOOL>(bar->effectView(), "isHidden"_sel));
    EXPECT_EQ(bar->toolbarBackgroundNSColor(), red);
    bar->setToolbarBackgroundNSColor(nil);
    EXPECT_TRUE(objc::send<BOOL>(bar->backgroundBox(), "isHidden"_sel));
    EXPECT_FALSE(objc::send<BOOL>(bar->effectView(), "isHidden"_sel));
}

TEST_F(PartialToolbarTest, SaveOptionsWritesTheModesUnderTheIdentifier) {
    show();
    id defaults = Foundation::NSUserDefaultsStandard();
    bar->saveOptions();
    EXPECT_EQ(
        objc::send<id>(defaults, "objectForKey:"_sel, Foundation::NSString("VqPartialToolbar-.settings")),
        nil);
    bar->identifier = "main";
    objc::send<void>(objc::toId(toolbar->Handle()), "setDisplayMode:"_sel, NSUInteger(2));
    bar->saveOptions();
    id saved =
        objc::send<id>(defaults, "objectForKey:"_sel, Foundation::NSString("VqPartialToolbar-main.settings"));
    ASSERT_NE(saved, nil);
    EXPECT_EQ(objc::send<NSInteger>(
                  objc::send<id>(saved, "objectForKey:"_sel, Foundation::NSString("toolbarDisplayMode")),
                  "integerValue"_sel),
              2);
    EXPECT_EQ(objc::send<NSInteger>(
                  objc::send<id>(saved, "objectForKey:"_sel, Foundation::NSString("toolbarSizeMode")),
                  "integerValue"_sel),
              objc::send<NSInteger>(objc::toId(toolbar->Handle()), "sizeMode"_sel));
    objc::send<void>(defaults, "removeObjectForKey:"_sel,
                     Foundation::NSString("VqPartialToolbar-main.settings"));
}

TEST_F(PartialToolbarTest, APressDragsTheWindowUnlessItIsAContextualClick) {
    show();
    CallCounter drags(
        class_getInstanceMethod(object_getClass(nativeWindow()), "performWindowDragWithEvent:"_sel));
    clickAt(window, QPoint(300, 10), Qt::MetaModifier);
    EXPECT_EQ(drags.of(), 0);
    clickAt(window, QPoint(300, 10));
    EXPECT_EQ(drags.of(), 1);
}

TEST_F(PartialToolbarTest, TheSeparatorFollowsItsStyleAndThePointer) {
    bar->setTop(60);
    show();
    // The line is the bar's bottom row of points.
    const int lineY = int(KIVO::NSWIndowChromeHeight(nativeWindow())) + 60 + 40 - 1;
    auto lineShown = [&] {
        const QImage image = renderWindow(window);
        return image.pixelColor(350, lineY) != image.pixelColor(350, lineY - 3);
    };
    EXPECT_TRUE(lineShown()) << "always";
    bar->setSeperatorStyle(VqPartialToolbar::never);
    EXPECT_FALSE(lineShown());
    bar->setSeperatorStyle(VqPartialToolbar::whenShown);
    bar->setShowSeperator(true);
    EXPECT_TRUE(lineShown());
    bar->setShowSeperator(false);
    EXPECT_FALSE(lineShown());
}

TEST_F(PartialToolbarTest, AutoHideFadesOutAndShowFadesBackIn) {
    bar->setAutoHide(true);
    show();
    id view = viewOf(bar);
    ASSERT_TRUE(runUntil([&] { return objc::send<double>(view, "alphaValue"_sel) == 0.0; }));
    bar->show();
    ASSERT_TRUE(runUntil([&] { return objc::send<double>(view, "alphaValue"_sel) == 1.0; }));
    bar->setAutoHide(false);
    bar->hide();
    processEvents();
    EXPECT_EQ(objc::send<double>(view, "alphaValue"_sel), 1.0) << "hide does nothing without autoHide";
}

} // namespace kivo::test
