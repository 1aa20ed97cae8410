#include "bridge/core/OSVersionFlags.h"
#include "kit/util/KitState.h"
#include "kit/windows/VqWallpaperConcealer.h"
#include "tests/kit/KitTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const char* kSettingKey = "KIVO.gui.disableWallPaperTintingForActiveWindow";

class VqWallpaperConcealerTest : public kivo::test::KitTest {
protected:
    VqWallpaperConcealerTest() {
        KIVO::operatingSystemisAtLeastBigSur = true;
        KIVO::appearanceFunctionSelector = NSSelectorFromString("effectiveAppearance");
        VqWallpaperConcealer::setConcealmentActive(true);
        setDefault("AppleReduceDesktopTinting", false);
    }
    ~VqWallpaperConcealerTest() override {
        VqWallpaperConcealer::setConcealmentActive(false);
        setDefault("AppleReduceDesktopTinting", false);
        KIVO::operatingSystemisAtLeastBigSur = false;
    }

    struct Concealed {
        rendo::Ref<rendo::Window> window;
        rendo::Ref<VqWallpaperConcealer> concealer;
        // Shared with the handler, which may hear the window close after the test's copy is gone.
        std::shared_ptr<int> updateCount = std::make_shared<int>(0);
        int updates() const { return *updateCount; }
    };

    // A window with a concealer that counts its `updated` events.
    std::unique_ptr<Concealed> concealedWindow(const char* title) {
        auto made = std::make_unique<Concealed>();
        made->window = makeFrameworkWindow();
        made->window->setTitle(title);
        made->concealer = rendo::New<VqWallpaperConcealer>();
        made->window->AddControl(made->concealer);
        made->concealer->updated = [count = made->updateCount] { ++*count; };
        return made;
    }

    static void setDefault(const char* key, bool value) {
        objc::send<void>(Foundation::NSUserDefaultsStandard(), "setBool:forKey:"_sel, BOOL(value),
                         Foundation::NSString(key));
    }
    static id nativeOf(const rendo::Ref<rendo::Window>& window) { return objc::toId(window->Handle()); }
    // The grey of a colour; -1 for none.
    static double greyOf(id color) { return color ? objc::send<double>(color, "redComponent"_sel) : -1; }
    static id subviewAt(id view, NSUInteger index) {
        return objc::send<id>(objc::send<id>(view, "subviews"_sel), "objectAtIndex:"_sel, index);
    }
    static bool isA(id view, const char* className) {
        return objc::send<BOOL>(view, "isKindOfClass:"_sel, objc_getClass(className));
    }
    // The window's NSTitlebarView, in its container beside the content view.
    static id titlebarOf(const rendo::Ref<rendo::Window>& window) {
        id frameView = objc::send<id>(objc::send<id>(nativeOf(window), "contentView"_sel), "superview"_sel);
        id subviews = objc::send<id>(frameView, "subviews"_sel);
        for (NSUInteger index = 0; index < objc::send<NSUInteger>(subviews, "count"_sel); ++index)
            if (id view = subviewAt(frameView, index); isA(view, "NSTitlebarContainerView"))
                return subviewAt(view, 0);
        return nil;
    }
    static double backgroundGrey(const rendo::Ref<rendo::Window>& window) {
        return greyOf(objc::send<id>(nativeOf(window), "backgroundColor"_sel));
    }
};

TEST_F(VqWallpaperConcealerTest, TheMainWindowIsConcealedAndLeavesItWhenAnotherBecomesMain) {
    auto first = concealedWindow("first");
    auto second = concealedWindow("second");
    activate(first->window);
    ASSERT_TRUE(first->concealer->blockWallpaperTinting);
    EXPECT_DOUBLE_EQ(backgroundGrey(first->window), 0.96);
    EXPECT_DOUBLE_EQ(greyOf(objc::toId(first->concealer->preferredToolbarNSColor)), 0.985);
    EXPECT_GT(first->updates(), 0);
    activate(second->window);
    EXPECT_FALSE(first->concealer->blockWallpaperTinting);
    EXPECT_EQ(backgroundGrey(first->window), -1);
    EXPECT_EQ(first->concealer->preferredToolbarNSColor, 0);
    EXPECT_TRUE(second->concealer->blockWallpaperTinting);
}

TEST_F(VqWallpaperConcealerTest, ConcealmentFollowsTheSettingsTheForcedFlagAndTheAppearance) {
    struct Case {
        const char* name;
        bool main;
        bool reduceTinting;
        bool forced;
        bool dark;
        bool transparentTitlebar;
        bool blocks;
        double windowGrey;
        double toolbarGrey;
    };
    const Case cases[] = {
        { "main", true, false, false, false, false, true, 0.96, 0.985 },
        { "not main", false, false, false, false, false, false, -1, -1 },
        { "reduced tinting", true, true, false, false, false, false, -1, -1 },
        { "forced, not main, reduced tinting", false, true, true, false, false, true, 0.96, 0.985 },
        { "dark", true, false, false, true, false, true, 0.09, 0.16 },
        { "transparent title bar", true, false, false, false, true, true, 0.96, 0.985 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto concealed = concealedWindow(c.name);
        id window = nativeOf(concealed->window);
        setDefault("AppleReduceDesktopTinting", c.reduceTinting);
        concealed->concealer->setForceForThisWindow(c.forced);
        if (c.dark)
            objc::send<void>(window, "setAppearance:"_sel,
                             objc::send<id>(objc_getClass("NSAppearance"), "appearanceNamed:"_sel,
                                            Foundation::NSString("NSAppearanceNameDarkAqua")));
        objc::send<void>(window, "setTitlebarAppearsTransparent:"_sel, BOOL(c.transparentTitlebar));
        activate(concealed->window);
        if (!c.main)
            activate(makeFrameworkWindow());
        const int before = concealed->updates();
        concealed->concealer->update();
        EXPECT_EQ(concealed->updates(), before + 1);
        EXPECT_EQ(concealed->concealer->blockWallpaperTinting, c.blocks);
        EXPECT_DOUBLE_EQ(backgroundGrey(concealed->window), c.windowGrey);
        EXPECT_DOUBLE_EQ(greyOf(objc::toId(concealed->concealer->preferredToolbarNSColor)), c.toolbarGrey);
        concealed->window->close();
        setDefault("AppleReduceDesktopTinting", false);
    }
}

TEST_F(VqWallpaperConcealerTest, ABoxBehindTheTitleBarsMaterialShowsTheGreyWhileConcealing) {
    auto first = concealedWindow("first");
    auto second = concealedWindow("second");
    activate(first->window);
    first->concealer->update();
    id box = subviewAt(titlebarOf(first->window), 0);
    ASSERT_TRUE(isA(box, "NSBox"));
    EXPECT_TRUE(isA(subviewAt(titlebarOf(first->window), 1), "NSVisualEffectView"));
    EXPECT_FALSE(objc::send<BOOL>(box, "isHidden"_sel));
    EXPECT_DOUBLE_EQ(greyOf(objc::toId(first->concealer->toolbarBackgroundNSColor())), 0.985);
    activate(second->window);
    EXPECT_TRUE(objc::send<BOOL>(box, "isHidden"_sel));

    // The owner's colour shows whatever concealment says, until it is cleared.
    id red = objc::send<id>(objc_getClass("NSColor"), "colorWithCalibratedRed:green:blue:alpha:"_sel, 1.0,
                            0.0, 0.0, 1.0);
    first->concealer->setToolbarBackgroundNSColor(objc::toInteger(red));
    first->concealer->update();
    EXPECT_FALSE(objc::send<BOOL>(box, "isHidden"_sel));
    EXPECT_DOUBLE_EQ(greyOf(objc::toId(first->concealer->toolbarBackgroundNSColor())), 1.0);
    first->concealer->setForceForThisWindow(true);
    first->concealer->setToolbarBackgroundNSColor(0);
    EXPECT_FALSE(objc::send<BOOL>(box, "isHidden"_sel));
    EXPECT_DOUBLE_EQ(greyOf(objc::toId(first->concealer->toolbarBackgroundNSColor())), 0.985);
}

TEST_F(VqWallpaperConcealerTest, ATransparentTitleBarGetsNoBox) {
    auto concealed = concealedWindow("transparent");
    objc::send<void>(nativeOf(concealed->window), "setTitlebarAppearsTransparent:"_sel, YES);
    activate(concealed->window);
    concealed->concealer->update();
    EXPECT_EQ(concealed->concealer->toolbarBackgroundNSColor(), 0);
    EXPECT_FALSE(isA(subviewAt(titlebarOf(concealed->window), 0), "NSBox"));
    EXPECT_DOUBLE_EQ(backgroundGrey(concealed->window), 0.96);
}

TEST_F(VqWallpaperConcealerTest, ADisabledConcealerAndSystemsBefore11ChangeNothing) {
    auto concealed = concealedWindow("disabled");
    activate(concealed->window);
    objc::send<void>(nativeOf(concealed->window), "setBackgroundColor:"_sel, nil);
    const int before = concealed->updates();
    concealed->concealer->disable = true;
    concealed->concealer->update();
    concealed->concealer->disable = false;
    KIVO::operatingSystemisAtLeastBigSur = false;
    concealed->concealer->update();
    concealed->concealer->updateInABit();
    kivo::test::processEvents();
    EXPECT_EQ(concealed->updates(), before);
    EXPECT_EQ(backgroundGrey(concealed->window), -1);
}

TEST_F(VqWallpaperConcealerTest, TheSharedSettingIsWrittenOnceAndUpdatesEveryLiveConcealer) {
    auto first = concealedWindow("first");
    auto second = concealedWindow("second");
    first->window->Show();
    second->window->Show();
    const int firstBefore = first->updates();
    const int secondBefore = second->updates();
    VqWallpaperConcealer::setConcealmentActive(true);
    EXPECT_EQ(first->updates(), firstBefore);
    VqWallpaperConcealer::setConcealmentActive(false);
    EXPECT_EQ(first->updates(), firstBefore + 1);
    EXPECT_EQ(second->updates(), secondBefore + 1);
    EXPECT_FALSE(VqWallpaperConcealer::concealmentActive());
    EXPECT_FALSE(objc::send<BOOL>(Foundation::NSUserDefaultsStandard(), "boolForKey:"_sel,
                                  Foundation::NSString(kSettingKey)));
}

TEST_F(VqWallpaperConcealerTest, AnAppearanceChangeUpdatesTheConcealer) {
    auto concealed = concealedWindow("appearance");
    activate(concealed->window);
    kivo::test::processEvents();
    const int before = concealed->updates();
    vqNotificationCenter::send("app.appearanceChanged", nullptr, nullptr);
    EXPECT_TRUE(kivo::test::runUntil([&] { return concealed->updates() > before; }));
}

} // namespace
