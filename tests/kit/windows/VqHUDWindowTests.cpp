#include "bridge/core/OSVersionFlags.h"
#include "kit/windows/VqHUDWindow.h"
#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/rendo/ui/controls/Label.h"
#include "tests/kit/KitTest.h"
#include "tests/support/RenderWindow.h"

#include <gtest/gtest.h>

namespace {

class VqHUDWindowTest : public kivo::test::KitTest {
protected:
    ~VqHUDWindowTest() override {
        cocoa::resetReportedOSVersion();
        KIVO::operatingSystemisAtLeastMojave = false;
    }

    static void reportVersion(int major, int minor) {
        cocoa::setReportedOSVersion(major, minor, 0);
        KIVO::operatingSystemisAtLeastMojave = major > 10 || minor >= 14;
    }

    rendo::Ref<VqHUDWindow> openedWindow(std::int64_t options) {
        auto window = makeFrameworkWindow<VqHUDWindow>(options);
        window->setWidth(300);
        window->setHeight(200);
        placeControl<rendo::Label>(window, 20, 20, 200, 20)->setText("A label over the panel");
        window->Show();
        return window;
    }

    static id nativeOf(const rendo::Ref<rendo::Window>& window) { return objc::toId(window->Handle()); }
    static id contentOf(const rendo::Ref<rendo::Window>& window) {
        return objc::send<id>(nativeOf(window), "contentView"_sel);
    }
    static std::string appearanceName(const rendo::Ref<rendo::Window>& window) {
        id appearance = objc::send<id>(nativeOf(window), "appearance"_sel);
        return appearance ? Foundation::textOf(objc::send<id>(appearance, "name"_sel)).str() : "";
    }
};

TEST_F(VqHUDWindowTest, TheOptionsActByTheSystemVersion) {
    struct Case {
        const char* name;
        int major;
        int minor;
        std::int64_t options;
        bool effectView;
        bool vibrantDark;
        bool manuallyColorizeLabels;
    };
    const Case cases[] = {
        { "10.13, no options", 10, 13, 0, false, false, true },
        { "10.13, darker panel", 10, 13, 2, false, false, true },
        { "10.13, vibrancy", 10, 13, 1, false, true, false },
        { "10.13, both", 10, 13, 3, false, true, false },
        { "10.14, no options", 10, 14, 0, false, false, false },
        { "10.14, darker panel", 10, 14, 2, true, false, false },
        { "11, vibrancy and darker panel", 11, 0, 3, true, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reportVersion(c.major, c.minor);
        auto window = openedWindow(c.options);
        id native = nativeOf(window);
        EXPECT_EQ(objc::send<NSUInteger>(native, "styleMask"_sel) & 0xA010, NSUInteger(0xA010));
        EXPECT_TRUE(objc::send<BOOL>(native, "titlebarAppearsTransparent"_sel));
        EXPECT_EQ(objc::send<NSInteger>(native, "tabbingMode"_sel), 2);
        EXPECT_TRUE(objc::send<BOOL>(native, "isMovableByWindowBackground"_sel));
        EXPECT_EQ(window->manuallyColorizeLabels, c.manuallyColorizeLabels);
        EXPECT_EQ(window->NSVisualEffectViewHandle != 0, c.effectView);
        EXPECT_EQ(appearanceName(window) == "NSAppearanceNameVibrantDark", c.vibrantDark);
        // A HUD window is dark, set or not.
        EXPECT_EQ(
            Foundation::textOf(objc::send<id>(objc::send<id>(native, "effectiveAppearance"_sel), "name"_sel)),
            "NSAppearanceNameVibrantDark");
        window->close();
    }
}

// A HUD panel never joins a group of tabs, asked from either side.
TEST_F(VqHUDWindowTest, NeverJoinsATabGroup) {
    auto hud = openedWindow(0);
    auto document = makeFrameworkWindow();
    document->Show();
    objc::send<void>(nativeOf(document), "addTabbedWindow:ordered:"_sel, nativeOf(hud), NSWindowAbove);
    objc::send<void>(nativeOf(hud), "addTabbedWindow:ordered:"_sel, nativeOf(document), NSWindowAbove);
    objc::send<void>(nativeOf(document), "mergeAllWindows:"_sel, nil);
    for (const rendo::Ref<rendo::Window>& window : { rendo::Ref<rendo::Window>(hud), document })
        EXPECT_EQ(objc::send<id>(nativeOf(window), "tabbedWindows"_sel), nil);
    EXPECT_TRUE(hud->Visible());
    hud->close();
    document->close();
}

TEST_F(VqHUDWindowTest, TheDarkerPanelLiesUnderAllContentAndGrowsWithTheWindow) {
    reportVersion(11, 0);
    auto window = openedWindow(2);
    id effect = objc::toId(window->NSVisualEffectViewHandle);
    id subviews = objc::send<id>(contentOf(window), "subviews"_sel);
    EXPECT_EQ(objc::send<id>(subviews, "firstObject"_sel), effect);
    EXPECT_GT(objc::send<NSUInteger>(subviews, "count"_sel), NSUInteger(1));
    EXPECT_EQ(objc::send<NSInteger>(effect, "material"_sel), 21);
    window->setWidth(400);
    window->setHeight(250);
    const NSRect frame = objc::send<NSRect>(effect, "frame"_sel);
    const NSRect bounds = objc::send<NSRect>(contentOf(window), "bounds"_sel);
    EXPECT_EQ(frame.size.width, bounds.size.width);
    EXPECT_EQ(frame.size.height, bounds.size.height);
    const QImage image = kivo::test::renderWindow(window);
    EXPECT_FALSE(image.isNull());
    image.save(QString::fromStdString((folder() / "hud-window.png").string()));
}

TEST_F(VqHUDWindowTest, WithAnimationOffTheWindowKeepsTheSystemsAnimation) {
    reportVersion(11, 0);
    objc::send<void>(Foundation::NSUserDefaultsStandard(), "setBool:forKey:"_sel, YES,
                     Foundation::NSString("animationDisabledForThisApplication"));
    auto still = openedWindow(0);
    objc::send<void>(Foundation::NSUserDefaultsStandard(), "setBool:forKey:"_sel, NO,
                     Foundation::NSString("animationDisabledForThisApplication"));
    auto animated = openedWindow(0);
    EXPECT_EQ(objc::send<NSInteger>(nativeOf(still), "animationBehavior"_sel), 0);
    EXPECT_EQ(objc::send<NSInteger>(nativeOf(animated), "animationBehavior"_sel), 4);
}

} // namespace
