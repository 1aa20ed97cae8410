// The sidebar backdrop: its three looks, the tint preference reaching every sidebar after the
// setter has returned, what it paints, and window drags from the title-bar strip.

#include "kit/native/VqSidebar.h"
#include "tests/kit/native/NativeTest.h"
#include "tests/ui/WindowInput.h"

namespace kivo::test {

namespace {

class SidebarTest : public NativeTest {
protected:
    SidebarTest() {
        reportVersion(11, 0);
        sidebar->tintChanged = [this] { ++tintChanges; };
        child->setParent(sidebar);
    }
    ~SidebarTest() override {
        objc::send<void>(Foundation::NSUserDefaultsStandard(), "removeObjectForKey:"_sel,
                         Foundation::NSString("VqSideBar.tintSidebar"));
        vqNotificationCenter::resetForTesting();
    }

    id effectView() const { return sidebar->NSVisualEffectViewHandle(); }
    bool effectHidden() const { return objc::send<BOOL>(effectView(), "isHidden"_sel); }
    id childHome() const { return objc::send<id>(viewOf(child), "superview"_sel); }

    rendo::Ref<VqSidebar> sidebar = add<VqSidebar>(0, 0, 120, 200);
    rendo::Ref<rendo::Canvas> child = add<rendo::Canvas>(10, 60, 50, 20);
    int tintChanges = 0;
};

} // namespace

TEST_F(SidebarTest, OpenMakesTheSidebarMaterialOnePointNarrower) {
    EXPECT_FALSE(VqSidebar::tintSidebar());
    sidebar->setUseVibrancy(true);
    show();
    ASSERT_NE(effectView(), nil);
    EXPECT_EQ(objc::send<NSInteger>(effectView(), "material"_sel), 7);
    EXPECT_TRUE(NSEqualRects(frameOf(effectView()), NSMakeRect(0, 0, 119, 200)));
    EXPECT_EQ(subviewsOf(viewOf(sidebar)).front(), effectView());
    EXPECT_FALSE(effectHidden());
    EXPECT_EQ(childHome(), effectView());
    EXPECT_FALSE(sidebar->IsEventImplemented("MouseDown"));
}

TEST_F(SidebarTest, TheTintReachesEverySidebarAfterTheSetterReturns) {
    auto second = add<VqSidebar>(150, 0, 100, 200);
    int secondChanges = 0;
    second->tintChanged = [&] { ++secondChanges; };
    sidebar->setUseVibrancy(true);
    show();
    VqSidebar::setTintSidebar(true);
    EXPECT_EQ(tintChanges, 0);
    EXPECT_FALSE(effectHidden());
    ASSERT_TRUE(runUntil([&] { return tintChanges == 1 && secondChanges == 1; }));
    // Tinted: the effect view hides and the child views come back to the sidebar.
    EXPECT_TRUE(effectHidden());
    EXPECT_EQ(childHome(), viewOf(sidebar));
    // The same value again still notifies.
    VqSidebar::setTintSidebar(true);
    ASSERT_TRUE(runUntil([&] { return tintChanges == 2; }));
    VqSidebar::setTintSidebar(false);
    ASSERT_TRUE(runUntil([&] { return tintChanges == 3; }));
    EXPECT_FALSE(effectHidden());
    EXPECT_EQ(childHome(), effectView());
    // The accessibility display options are handled alike.
    vqNotificationCenter::send("NSWorkspaceAccessibilityDisplayOptionsDidChangeNotification",
                               rendo::Variant(), rendo::Variant());
    ASSERT_TRUE(runUntil([&] { return tintChanges == 4; }));
}

TEST_F(SidebarTest, VibrancyMovesTheChildViewsOnlyWhileUntinted) {
    show();
    EXPECT_EQ(childHome(), viewOf(sidebar));
    sidebar->setUseVibrancy(true);
    EXPECT_EQ(childHome(), effectView());
    sidebar->setUseVibrancy(false);
    EXPECT_EQ(childHome(), viewOf(sidebar));
}

TEST_F(SidebarTest, PaintDrawsTheSeparatorAndTheTintByActivity) {
    child->setVisible(false);
    show();
    QImage image = renderWindow(window);
    const QColor separator = pixel(image, 119, 100);
    EXPECT_NE(separator, pixel(image, 118, 100));
    VqSidebar::setTintSidebar(true);
    ASSERT_TRUE(runUntil([&] { return tintChanges == 1; }));
    image = renderWindow(window);
    const bool active = objc::send<BOOL>(objc::toId(window->Handle()), "isKeyWindow"_sel);
    EXPECT_EQ(pixel(image, 60, 100), active ? QColor(212, 222, 229) : QColor(230, 230, 230));
    EXPECT_EQ(pixel(image, 118, 100), pixel(image, 60, 100));
    EXPECT_EQ(pixel(image, 119, 100), separator);
}

TEST_F(SidebarTest, APressInTheTitleBarStripDragsTheWindow) {
    static int drags = 0;
    drags = 0;
    ReplacedMethod drag(
        "RDOWindow", "performWindowDragWithEvent:", [](id, SEL, id) { ++drags; }, "v@:@");
    child->setVisible(false);
    show();
    // The chrome is 28 points high; the sidebar's own y counts from its top.
    clickAt(window, QPoint(60, 100));
    EXPECT_EQ(drags, 0);
    clickAt(window, QPoint(60, 10));
    EXPECT_EQ(drags, 1);
}

} // namespace kivo::test
