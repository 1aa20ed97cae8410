// The main window's window callbacks in a real window: heard from Open to Close, screen changes,
// sheets before macOS 11, the new tab, and its window-level switches (the solid background, the flex
// view's padding and sticky header line, the concealer's toolbar colour).

#include "bridge/core/AppKitShared.h"
#include "bridge/hooks/NSWindowDelegates.h"
#include "demo/pages/flexdemo/iconGridHeader.h"
#include "kit/util/DocumentWindows.h"
#include "platform/cocoa/appkit/windows/Screens.h"
#include "tests/demo/DemoNotifications.h"
#include "tests/demo/DemoWindowTest.h"
#include "tests/demo/ReportedSystemVersion.h"
#include "tests/ui/WindowInput.h"

namespace kivo::test {
namespace {

class MainWindowCallbacksTest : public DemoWindowTest {
protected:
    void reportVersion(int major, int minor) { m_system.report(major, minor); }
    static bool registered(std::int64_t window) {
        return NSWindowDelegates::forwardingMap && NSWindowDelegates::forwardingMap->lookup(window);
    }

private:
    ReportedSystemVersion m_system;
};

TEST_F(MainWindowCallbacksTest, TheWindowHearsItsCallbacksFromOpenToClose) {
    auto notifications = DemoNotifications::listening({ "VqWindow.occulsionChanged" });
    auto window = openWindow(true);
    const auto handle = window->Handle();
    ASSERT_TRUE(registered(handle));
    // Showing the window changes its occlusion state.
    ASSERT_TRUE(runUntil([&] { return !notifications->received.empty(); }));
    EXPECT_TRUE(notifications->received[0].value.IsNull());
    EXPECT_EQ(notifications->received[0].sender.ObjectValue(), window);

    // A saved window fades out before it closes.
    window->close();
    EXPECT_TRUE(runUntil([&] { return !registered(handle); }));
}

class MainWindowScreenTest : public MainWindowCallbacksTest {
protected:
    // The main screen, and a second one right of it whose free part is `available`.
    static void useScreens(QRect available) {
        cocoa::setScreensForTesting(std::vector<cocoa::ScreenInfo> {
            { .geometry = QRect(0, 0, 1600, 1200),
              .available = QRect(0, 0, 1600, 1200),
              .name = "main",
              .number = 1 },
            { .geometry = QRect(1600, 0, 1000, 700), .available = available, .name = "side", .number = 2 } });
    }
    // A window shown on the main screen, then the screens in place; nothing heard so far.
    rendo::Ref<demoWindow> openOnTheMainScreen(QRect available) {
        auto window = openWindow(true);
        window->setLeft(100);
        window->setTop(100);
        processEvents();
        useScreens(available);
        processEvents();
        notifications->received.clear();
        return window;
    }
    // Moves the window onto the second screen and waits for the notification.
    void moveToSecondScreen(const rendo::Ref<demoWindow>& window) {
        window->setLeft(1650);
        window->setTop(40);
        ASSERT_TRUE(runUntil([&] { return !notifications->received.empty(); }));
    }

    rendo::Ref<DemoNotifications> notifications = DemoNotifications::listening({ "windowChangedScreen" });
};

TEST_F(MainWindowScreenTest, ASmallerScreenShrinksTheWindowThenTellsTheApplication) {
    auto window = openOnTheMainScreen(QRect(1600, 25, 700, 500));
    moveToSecondScreen(window);
    const double chrome = KIVO::NSWIndowChromeHeight(objc::toId(window->Handle()));
    EXPECT_EQ(window->Width(), 700);
    EXPECT_EQ(window->Height(), int(500 - chrome));
    ASSERT_EQ(notifications->received.size(), 1u);
    EXPECT_EQ(notifications->received[0].value.ObjectValue(), window);
    EXPECT_EQ(notifications->received[0].sender.ObjectValue(), window);
}

// A screen without a visible area used to shrink the window to its minimum.
TEST_F(MainWindowScreenTest, AScreenWithoutAVisibleAreaKeepsTheSizeAndStillTells) {
    auto window = openOnTheMainScreen(QRect());
    const int width = window->Width();
    const int height = window->Height();
    moveToSecondScreen(window);
    EXPECT_EQ(window->Width(), width);
    EXPECT_EQ(window->Height(), height);
    EXPECT_EQ(notifications->received.size(), 1u);
}

TEST_F(MainWindowCallbacksTest, BeforeBigSurTheWindowHangsItsSheetsFromTheToolbar) {
    reportVersion(10, 15);
    auto window = openWindow(true);
    id nativeWindow = objc::toId(window->Handle());
    const NSRect proposed = NSMakeRect(0, 300, 400, 200);
    const NSRect placed =
        objc::send<NSRect>(objc::send<id>(nativeWindow, "delegate"_sel),
                           "window:willPositionSheet:usingRect:"_sel, nativeWindow, nil, proposed);
    const auto& toolbar = window->partialToolie();
    const double frameWidth = objc::send<NSRect>(nativeWindow, "frame"_sel).size.width;
    EXPECT_DOUBLE_EQ(placed.origin.x, toolbar->Left() + (toolbar->Width() - frameWidth) / 2);
    EXPECT_DOUBLE_EQ(placed.origin.y, window->Bounds()->Height() - toolbar->layoutInset);
}

TEST_F(MainWindowCallbacksTest, ANewTabIsANewMainWindow) {
    auto window = openWindow(true);
    window->NSWindow_newWindowForTab(window->Handle());
    const auto newTab = [&]() -> rendo::Ref<demoWindow> {
        for (std::int64_t index = 0; index < application->WindowCount(); ++index) {
            auto other = std::dynamic_pointer_cast<demoWindow>(application->Window(index));
            if (other && other != window && other->Visible())
                return other;
        }
        return nullptr;
    };
    ASSERT_TRUE(runUntil([&] { return newTab() != nullptr; }));
    EXPECT_EQ(newTab()->Title(), "KIVO Demo Project");
}

TEST_F(MainWindowCallbacksTest, TheSolidSwitchGivesTheWindowASolidBackground) {
    reportVersion(11, 0);
    auto window = openWindow(true);
    // The concealer sets the background as the window becomes main; the switch comes after.
    ASSERT_TRUE(runUntil([&] { return objc::send<BOOL>(objc::toId(window->Handle()), "isMainWindow"_sel); }));
    processEvents();
    window->solidWindow()->setVisible(true);
    clickOn(window->solidWindow());
    ASSERT_TRUE(window->solidWindow()->value());
    EXPECT_NE(objc::send<id>(objc::toId(window->Handle()), "backgroundColor"_sel), nil);
    EXPECT_EQ(window->partialToolie()->backgroundStyle(), VqPartialToolbar::solid);
    EXPECT_EQ(window->partialToolie()->seperatorStyle(), VqPartialToolbar::whenShown);
    clickOn(window->solidWindow());
    EXPECT_EQ(objc::send<id>(objc::toId(window->Handle()), "backgroundColor"_sel), nil);
    EXPECT_EQ(window->partialToolie()->backgroundStyle(), VqPartialToolbar::standard);
    EXPECT_EQ(window->partialToolie()->seperatorStyle(), VqPartialToolbar::always);
}

TEST_F(MainWindowCallbacksTest, TheFlexViewIsPaddedAndOnlyTheStickyIconGridHeaderDrawsItsLine) {
    auto window = openWindow();
    const auto& flexView = demoWindowTesting::VqFlexView1(*window);
    const auto padding = flexView->contentPadding;
    EXPECT_EQ(padding.top, 20);
    EXPECT_EQ(padding.left, 20);
    EXPECT_EQ(padding.bottom, 20);
    EXPECT_EQ(padding.right, 20);

    // Scrolling a header to the pin line makes it the sticky one.
    flexView->deleteAllItems();
    auto first = rendo::New<iconGridHeader>("First");
    auto second = rendo::New<iconGridHeader>("Second");
    auto plain = rendo::New<VqFlexViewItem>();
    plain->setWidth(400);
    plain->setHeight(40);
    plain->setIsHeaderRow(true);
    for (const auto& header : std::initializer_list<rendo::Ref<VqFlexViewItem>> { first, second, plain })
        flexView->append(header);
    flexView->updateLayoutInternal(false);
    const double pin = flexView->clipView()->Top() + flexView->insets.top;
    auto pinAt = [&](const rendo::Ref<VqFlexViewItem>& header) {
        flexView->setScrollPosition(flexView->contentPositionY() - pin + header->topOffset);
        ASSERT_EQ(flexView->currentHeader, header);
    };
    pinAt(first);
    EXPECT_TRUE(first->drawBottomLine());
    pinAt(second);
    EXPECT_FALSE(first->drawBottomLine());
    EXPECT_TRUE(second->drawBottomLine());
    // A header already closed is not touched; a header of another class is left alone.
    second->close();
    pinAt(plain);
    EXPECT_TRUE(second->drawBottomLine());
}

TEST_F(MainWindowCallbacksTest, TheConcealersColourFillsThePartialToolbarUntilItHasNone) {
    reportVersion(11, 0);
    auto window = openWindow();
    const auto& concealer = demoWindowTesting::VqWC(*window);
    const auto& toolbar = window->partialToolie();
    const bool wasActive = VqWallpaperConcealer::concealmentActive();
    VqWallpaperConcealer::setConcealmentActive(false);
    concealer->setForceForThisWindow(true);
    concealer->update();
    EXPECT_EQ(toolbar->toolbarBackgroundNSColor(), objc::toId(concealer->preferredToolbarNSColor))
        << "forced concealment's grey (none when the process's first concealer came before macOS 11)";
    concealer->setForceForThisWindow(false);
    concealer->update();
    EXPECT_EQ(concealer->preferredToolbarNSColor, 0);
    EXPECT_EQ(toolbar->toolbarBackgroundNSColor(), nil);
    VqWallpaperConcealer::setConcealmentActive(wasActive);
}

} // namespace
} // namespace kivo::test
