// The demo's windows in tabs, driven through the windows and their menus: View > Merge All Windows,
// the tab bar's new-tab button, Ctrl+W on a tab, the View menu's tab items, and window restoration
// after a merged run.

#include "app/restoration/appKitWindowRestora.h"
#include "bridge/hooks/NSWindowDelegates.h"
#include "demo/mainwindow/demoWindow.h"
#include "demo/windows/quicktimePlayerWindow.h"
#include "kit/native/NSSearchField.h"
#include "platform/cocoa/appkit/windows/WindowTabBar.h"
#include "platform/rendo/menus/MenuBar.h"
#include "platform/rendo/menus/MenuSystem.h"
#include "tests/app/ShellTest.h"
#include "tests/ui/WindowInput.h"

#include <QGuiApplication>
#include <QProcess>

#include <algorithm>

namespace kivo::test {
namespace {

class WindowTabsTest : public ShellTest {
protected:
    WindowTabsTest() { NSWindowDelegates::init(); }

    static id native(const rendo::Ref<rendo::Window>& window) { return objc::toId(window->Handle()); }

    rendo::Ref<demoWindow> shownMainWindow() {
        auto window = rendo::New<demoWindow>();
        window->Show();
        EXPECT_TRUE(activateAndWait(native(window)));
        return window;
    }

    // The windows tabbed with this one, in tab order; none when it is in no group.
    static std::vector<id> tabs(const rendo::Ref<rendo::Window>& window) {
        id array = objc::send<id>(native(window), "tabbedWindows"_sel);
        std::vector<id> found;
        for (NSUInteger i = 0; array && i < objc::send<NSUInteger>(array, "count"_sel); ++i)
            found.push_back(objc::send<id>(array, "objectAtIndex:"_sel, i));
        return found;
    }

    // The enabling pass the framework runs before a menu opens, with `window` in front.
    static bool enabledIn(const rendo::Ref<demoWindow>& window,
                          rendo::Ref<rendo::MenuItem> (demoWindow::*item)() const) {
        rendo::MenuSystem::updateEnabling(*window->MenuBar());
        return ((*window).*item)()->Enabled();
    }

    // Where the tab bar of the window shows (its Qt window's coordinates).
    static QRect tabBarArea(const rendo::Ref<rendo::Window>& window) {
        for (QWidget* child : cocoa::widgetOfWindow(native(window))->findChildren<QWidget*>())
            if (dynamic_cast<cocoa::appkit::WindowTabBar*>(child) && child->isVisible())
                return child->geometry();
        return {};
    }

    std::vector<rendo::Ref<demoWindow>> mergedThree() {
        std::vector<rendo::Ref<demoWindow>> windows { shownMainWindow(), shownMainWindow(),
                                                      shownMainWindow() };
        EXPECT_TRUE(chooseMenuItem(windows.back(), "View", "Merge All Windows"));
        processEvents();
        return windows;
    }
};

TEST_F(WindowTabsTest, MergeAllWindowsGathersTheMainWindowsOnceThereAreTwo) {
    auto first = shownMainWindow();
    EXPECT_FALSE(enabledIn(first, &demoWindow::ViewMergeAllWindows)) << "one window";
    EXPECT_FALSE(chooseMenuItem(first, "View", "Merge All Windows"));
    auto movie = rendo::New<quicktimePlayerWindow>();
    movie->Show();
    auto second = shownMainWindow();
    auto third = shownMainWindow();
    EXPECT_TRUE(enabledIn(third, &demoWindow::ViewMergeAllWindows));
    ASSERT_TRUE(chooseMenuItem(third, "View", "Merge All Windows"));
    processEvents();
    EXPECT_EQ(tabs(third), (std::vector<id> { native(first), native(second), native(third) }))
        << "the others below the front window, back-most first";
    EXPECT_TRUE(tabs(movie).empty()) << "other classes are left alone";
    EXPECT_TRUE(third->Visible());
    EXPECT_FALSE(first->Visible()) << "a tab that does not show";
    EXPECT_FALSE(tabBarArea(third).isEmpty());
}

// The main windows never offer themselves for tabbing (mode 2), so their three tab items stay
// disabled in a group too; a window that allows tabbing enables them while it is in a group.
TEST_F(WindowTabsTest, TheTabItemsAreEnabledInAGroupOfWindowsThatAllowTabbing) {
    using Item = rendo::Ref<rendo::MenuItem> (demoWindow::*)() const;
    const Item items[] = { &demoWindow::ViewNextTab, &demoWindow::ViewPreviousTab,
                           &demoWindow::ViewMoveTabtoWindow };
    auto windows = mergedThree();
    auto& front = windows.back();
    for (Item item : items)
        EXPECT_FALSE(enabledIn(front, item));
    objc::send<void>(native(front), "setTabbingMode:"_sel, NSWindowTabbingModeAutomatic);
    for (Item item : items)
        EXPECT_TRUE(enabledIn(front, item));
    ASSERT_TRUE(chooseMenuItem(front, "View", "Previous Tab"));
    EXPECT_TRUE(runUntil([&] { return windows[1]->Visible() && !front->Visible(); }));
    objc::send<void>(native(windows[1]), "setTabbingMode:"_sel, NSWindowTabbingModeAutomatic);
    ASSERT_TRUE(runUntil([&] { return isKeyAndActive(native(windows[1])); }));
    ASSERT_TRUE(chooseMenuItem(windows[1], "View", "Move Tab to Window"));
    EXPECT_TRUE(tabs(windows[1]).empty());
    EXPECT_EQ(tabs(front).size(), 2u);
    EXPECT_FALSE(enabledIn(windows[1], &demoWindow::ViewNextTab)) << "alone again";
}

TEST_F(WindowTabsTest, TheNewTabButtonOpensAMainWindowTabThroughTheDelegate) {
    auto windows = mergedThree();
    auto& front = windows.back();
    const QRect bar = tabBarArea(front);
    ASSERT_FALSE(bar.isEmpty());
    QTest::mouseClick(qtWindow(front), Qt::LeftButton, {}, QPoint(bar.right() - 8, bar.center().y()));
    ASSERT_TRUE(runUntil([&] { return tabs(windows[0]).size() == 4 && !front->Visible(); }));
    const std::vector<id> group = tabs(front);
    EXPECT_EQ(group[2], native(front)) << "the new tab follows the one it was opened from";
    id added = group[3];
    EXPECT_TRUE(objc::send<BOOL>(added, "isVisible"_sel));
    bool isMainWindow = false;
    for (std::int64_t i = 0; i < application->WindowCount(); ++i)
        if (native(std::dynamic_pointer_cast<rendo::Window>(application->Window(i))) == added)
            isMainWindow = rendo::IsA<demoWindow>(application->Window(i));
    EXPECT_TRUE(isMainWindow);
}

// The tab bar lengthens the chrome over the content, and the menu bar below it covered the sidebar's
// search field, which stayed where the chrome had ended before: a click there reached the menu bar.
TEST_F(WindowTabsTest, TheSidebarSearchFieldTakesClicksAndKeysInEveryMergedTab) {
    auto windows = mergedThree();
    const QRect bar = tabBarArea(windows.back());
    for (std::size_t tab : { std::size_t(2), std::size_t(0) }) {
        auto& window = windows[tab];
        QTest::mouseClick(qtWindow(windows.back()), Qt::LeftButton, {},
                          QPoint(bar.width() * int(2 * tab + 1) / 6, bar.center().y()));
        ASSERT_TRUE(runUntil([&] { return isKeyAndActive(native(window)); })) << tab;
        QWidget* field = widgetOf(objc::toId(window->sidebarSearch()->Handle()));
        QWidget* top = field->window();
        QTest::mouseClick(qtWindow(window), Qt::LeftButton, {}, field->mapTo(top, field->rect().center()));
        type(window, "lab");
        EXPECT_TRUE(runUntil([&] { return window->sidebarSearch()->stringValue() == "lab"; }))
            << "tab " << tab << ": " << window->sidebarSearch()->stringValue().str();
    }
}

// On an X display of its own with a window manager (the app.MainWindows.OnXDesktop entry): the
// pointer and the keys go through XTest, so the window manager's placing and focus take part.
class MainWindowsDesktopTest : public WindowTabsTest {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs an X display: runs as app.MainWindows.OnXDesktop";
        // The screen the window manager shows, not the fake one of the offscreen tests.
        cocoa::setScreensForTesting(std::nullopt);
    }

    static void xdotool(const QStringList& arguments) {
        QProcess::execute(QStringLiteral("xdotool"), arguments);
    }
    // A click at the point of the window's Qt window, on the screen.
    static void clickOnScreen(const rendo::Ref<rendo::Window>& window, QPoint point) {
        const QPoint at = qtWindow(window)->mapToGlobal(point);
        xdotool({ QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
                  QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1") });
    }
};

// Each window Ctrl+N opens stands right of and below the one opened before, where the window
// manager shows it.
TEST_F(MainWindowsDesktopTest, NewWindowsCascadeOnTheScreen) {
    std::vector<rendo::Ref<rendo::Window>> opened { shownMainWindow() };
    ASSERT_TRUE(runUntil([&] { return qtWindow(opened.back())->isExposed(); }));
    for (std::int64_t count : { 2, 3 }) {
        xdotool({ QStringLiteral("key"), QStringLiteral("ctrl+n") });
        ASSERT_TRUE(runUntil([&] { return application->WindowCount() == count; }));
        for (std::int64_t i = 0; i < count; ++i) {
            auto window = std::dynamic_pointer_cast<rendo::Window>(application->Window(i));
            if (window && std::find(opened.begin(), opened.end(), window) == opened.end())
                opened.push_back(window);
        }
        ASSERT_TRUE(runUntil([&] { return qtWindow(opened.back())->isExposed(); }));
    }
    for (std::size_t i = 1; i < opened.size(); ++i) {
        const QRect before = qtWindow(opened[i - 1])->frameGeometry();
        const QRect placed = qtWindow(opened[i])->frameGeometry();
        EXPECT_GT(placed.left(), before.left()) << i;
        EXPECT_GT(placed.top(), before.top()) << i;
    }
}

TEST_F(MainWindowsDesktopTest, TheSidebarSearchFieldTakesClicksAndKeysInEveryMergedTab) {
    auto windows = mergedThree();
    auto& front = windows.back();
    ASSERT_TRUE(runUntil([&] { return qtWindow(front)->isExposed(); }));
    const QRect bar = tabBarArea(front);
    for (std::size_t tab : { std::size_t(0), std::size_t(1), std::size_t(2) }) {
        auto& window = windows[tab];
        clickOnScreen(front, QPoint(bar.width() * int(2 * tab + 1) / 6, bar.center().y()));
        ASSERT_TRUE(runUntil([&] { return isKeyAndActive(native(window)) && qtWindow(window)->isExposed(); }))
            << tab;
        QWidget* field = widgetOf(objc::toId(window->sidebarSearch()->Handle()));
        clickOnScreen(window, field->mapTo(field->window(), field->rect().center()));
        xdotool({ QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
                  QStringLiteral("lab") });
        EXPECT_TRUE(runUntil([&] { return window->sidebarSearch()->stringValue() == "lab"; }))
            << "tab " << tab << ": " << window->sidebarSearch()->stringValue().str();
    }
}

TEST_F(WindowTabsTest, ControlWClosesTheTabThatShows) {
    auto windows = mergedThree();
    auto& front = windows.back();
    press(front, Qt::Key_W, Qt::ControlModifier);
    ASSERT_TRUE(runUntil([&] { return front->isClosed(); }));
    EXPECT_EQ(tabs(windows[0]), (std::vector<id> { native(windows[0]), native(windows[1]) }));
    EXPECT_TRUE(runUntil([&] { return windows[1]->Visible(); })) << "its neighbour shows in its place";
}

TEST_F(WindowTabsTest, RestorationAfterAMergedRunBringsEveryWindowBackOnItsOwn) {
    auto windows = mergedThree();
    deactivate();
    for (const auto& window : windows)
        window->close();
    ASSERT_TRUE(runUntil([&] { return application->WindowCount() == 0; }));
    rendo::New<appKitWindowRestora>()->constructor();
    ASSERT_TRUE(runUntil([&] { return application->WindowCount() == 3; }));
    for (std::int64_t i = 0; i < 3; ++i) {
        auto window = std::dynamic_pointer_cast<rendo::Window>(application->Window(i));
        EXPECT_TRUE(runUntil([&] { return window->Visible(); }));
        EXPECT_TRUE(tabs(window).empty());
    }
}

} // namespace
} // namespace kivo::test
