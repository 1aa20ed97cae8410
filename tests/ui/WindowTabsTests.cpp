// Window tabs: windows merged into one group share a frame, under one tab bar that a person clicks,
// drags and types at. KIVO_WINDOW_TABS names the start of the two pictures of a group of three tabs
// ("<start>-light.png", "<start>-dark.png"), else they go to the test's home folder.

#include "tests/ui/AppKitTest.h"

#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "platform/cocoa/appkit/windows/Screens.h"
#include "platform/cocoa/appkit/windows/WindowTabBar.h"
#include "tests/support/Harness.h"
#include "tests/support/KeyInput.h"

#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

namespace kivo::test {

namespace {

using cocoa::appkit::kTabBarHeight;
using cocoa::appkit::tabCloseRect;
using cocoa::appkit::tabRect;

constexpr int kTitlebar = 28;
constexpr int kWidth = 600;

class WindowTabsTest : public AppKitTest {
protected:
    WindowTabsTest() {
        int offset = 0;
        for (const char* title : { "One", "Two", "Three" }) {
            id window = makeWindow(NSMakeRect(100 + offset, 200 + offset, kWidth, 300), kDocumentStyle);
            objc::send<void>(window, "setTitle:"_sel, ns(title));
            objc::send<void>(window, "makeKeyAndOrderFront:"_sel, nil);
            windows.push_back(window);
            offset += 40;
        }
        processEvents();
    }
    ~WindowTabsTest() override {
        for (id window : windows) {
            objc::send<void>(window, "close"_sel);
            objc_release(window);
        }
    }

    // The three windows, merged from the first.
    void merge() {
        objc::send<void>(windows[0], "makeKeyAndOrderFront:"_sel, nil);
        objc::send<void>(windows[0], "mergeAllWindows:"_sel, nil);
        processEvents();
    }

    static QWindow* qt(id window) { return cocoa::widgetOfWindow(window)->windowHandle(); }
    static bool visible(id window) { return objc::send<BOOL>(window, "isVisible"_sel); }
    static id selected(id window) {
        return objc::send<id>(objc::send<id>(window, "tabGroup"_sel), "selectedWindow"_sel);
    }
    static std::vector<id> tabs(id window) {
        id array = objc::send<id>(window, "tabbedWindows"_sel);
        std::vector<id> found;
        for (NSUInteger i = 0; array && i < objc::send<NSUInteger>(array, "count"_sel); ++i)
            found.push_back(objc::send<id>(array, "objectAtIndex:"_sel, i));
        return found;
    }

    // The middle of tab `index` of `count` in the bar of the window that shows.
    static QPoint tabCentre(int index, int count) {
        return tabRect(index, count, kWidth, false).center() + QPoint(0, kTitlebar);
    }
    // A window of the application's other than the three that shows at the global point.
    const QWindow* otherWindowAt(QPoint global) const {
        for (const QWindow* window : QGuiApplication::topLevelWindows())
            if (window->isVisible() && window->geometry().contains(global) &&
                std::none_of(windows.begin(), windows.end(), [&](id own) { return qt(own) == window; }))
                return window;
        return nullptr;
    }
    static void click(id window, QPoint point) {
        QTest::mouseClick(qt(window), Qt::LeftButton, {}, point);
        processEvents();
    }

    std::vector<id> windows;
};

TEST_F(WindowTabsTest, MergedWindowsShareOneFrameUnderOneTabBar) {
    const NSRect frame = objc::send<NSRect>(windows[0], "frame"_sel);
    EXPECT_EQ(tabs(windows[0]), std::vector<id> {}) << "a window alone is in no group";
    merge();
    EXPECT_EQ(tabs(windows[0]), windows);
    EXPECT_EQ(tabs(windows[2]), windows);
    for (id window : windows)
        EXPECT_EQ(objc::send<NSRect>(window, "frame"_sel), frame);
    EXPECT_TRUE(visible(windows[0]));
    EXPECT_FALSE(visible(windows[1]));
    EXPECT_FALSE(visible(windows[2]));
    id group = objc::send<id>(windows[0], "tabGroup"_sel);
    EXPECT_EQ(objc::send<id>(windows[1], "tabGroup"_sel), group);
    EXPECT_TRUE(objc::send<BOOL>(group, "isTabBarVisible"_sel));
    EXPECT_EQ(selected(windows[0]), windows[0]);
    // The bar takes its height from the content, under the title bar.
    id content = objc::send<id>(windows[0], "contentView"_sel);
    EXPECT_EQ(objc::send<NSRect>(content, "frame"_sel).size.height, 300 - kTabBarHeight);
    EXPECT_EQ(widgetOf(content)->mapTo(widgetOf(content)->window(), QPoint()).y(), kTitlebar + kTabBarHeight);
    EXPECT_EQ(text(objc::send<id>(objc::send<id>(windows[1], "tab"_sel), "title"_sel)), "Two");
}

TEST_F(WindowTabsTest, ATabIsSelectedByClickAndByKeys) {
    merge();
    click(windows[0], tabCentre(1, 3));
    EXPECT_EQ(selected(windows[0]), windows[1]);
    EXPECT_TRUE(visible(windows[1]));
    EXPECT_FALSE(visible(windows[0]));
    EXPECT_TRUE(runUntil([&] { return isKeyAndActive(windows[1]); }));
    EXPECT_TRUE(objc::send<BOOL>(windows[1], "isMainWindow"_sel));

    press(qt(windows[1]), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(selected(windows[0]), windows[2]);
    ASSERT_TRUE(runUntil([&] { return isKeyAndActive(windows[2]); }));
    press(qt(windows[2]), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(selected(windows[0]), windows[0]) << "from the last tab to the first";
    ASSERT_TRUE(runUntil([&] { return isKeyAndActive(windows[0]); }));
    press(qt(windows[0]), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(selected(windows[0]), windows[2]) << "back from the first to the last";

    objc::send<void>(windows[2], "selectPreviousTab:"_sel, nil);
    EXPECT_EQ(selected(windows[0]), windows[1]);
    objc::send<void>(windows[1], "selectNextTab:"_sel, nil);
    EXPECT_EQ(selected(windows[0]), windows[2]);
}

TEST_F(WindowTabsTest, ClosingTabsShowsTheirNeighbourUntilTheLastClosesTheFrame) {
    merge();
    click(windows[0], tabCentre(1, 3));
    click(windows[1], tabCloseRect(tabRect(1, 3, kWidth, false)).center() + QPoint(0, kTitlebar));
    EXPECT_FALSE(visible(windows[1]));
    EXPECT_EQ(tabs(windows[0]), (std::vector<id> { windows[0], windows[2] }));
    EXPECT_EQ(selected(windows[0]), windows[2]) << "the tab that took its place";
    EXPECT_TRUE(visible(windows[2]));
    // A tab that does not show closes without changing the one that does.
    objc::send<void>(windows[0], "performClose:"_sel, nil);
    EXPECT_TRUE(visible(windows[2]));
    EXPECT_EQ(tabs(windows[2]), std::vector<id> {});
    EXPECT_FALSE(objc::send<BOOL>(objc::send<id>(windows[2], "tabGroup"_sel), "isTabBarVisible"_sel));
    id content = objc::send<id>(windows[2], "contentView"_sel);
    EXPECT_EQ(objc::send<NSRect>(content, "frame"_sel).size.height, 300) << "the bar went with the group";
    objc::send<void>(windows[2], "performClose:"_sel, nil);
    EXPECT_FALSE(visible(windows[2]));
}

TEST_F(WindowTabsTest, DraggingATabReordersItAndDraggingItAwayMakesAWindowOfIt) {
    merge();
    QWindow* shown = qt(windows[0]);
    const QPoint start = tabCentre(0, 3);
    QTest::mousePress(shown, Qt::LeftButton, {}, start);
    QTest::mouseMove(shown, start + QPoint(20, 0));
    QTest::mouseMove(shown, tabCentre(2, 3));
    QTest::mouseRelease(shown, Qt::LeftButton, {}, tabCentre(2, 3));
    EXPECT_EQ(tabs(windows[0]), (std::vector<id> { windows[1], windows[2], windows[0] }));
    EXPECT_EQ(selected(windows[0]), windows[0]) << "a drag selects nothing";

    const QPoint away = tabCentre(1, 3) + QPoint(0, 200);
    QTest::mousePress(shown, Qt::LeftButton, {}, tabCentre(1, 3));
    QTest::mouseMove(shown, tabCentre(1, 3) + QPoint(0, 20));
    QTest::mouseMove(shown, away);
    QTest::mouseRelease(shown, Qt::LeftButton, {}, away);
    processEvents();
    EXPECT_EQ(tabs(windows[0]), (std::vector<id> { windows[1], windows[0] }));
    EXPECT_TRUE(visible(windows[2])) << "a window of its own";
    EXPECT_TRUE(visible(windows[0]));
    EXPECT_EQ(tabs(windows[2]), std::vector<id> {});
    const QRect placed = qt(windows[2])->geometry();
    EXPECT_TRUE(placed.contains(shown->mapToGlobal(away))) << "it lands where it was let go";

    objc::send<void>(windows[0], "moveTabToNewWindow:"_sel, nil);
    EXPECT_EQ(tabs(windows[1]), std::vector<id> {});
    EXPECT_TRUE(visible(windows[0]));
    EXPECT_TRUE(visible(windows[1]));
}

// Past either end of the bar, as above or below it, a dragged tab leaves the bar: a picture of its
// window follows the pointer, and the window stands where the picture last showed. Just past an end
// the tab is still dragged along the bar, to its end.
TEST_F(WindowTabsTest, ATabDraggedAwayFromTheBarFollowsThePointerAndStandsWhereLetGo) {
    const int middle = kTitlebar + kTabBarHeight / 2;
    const struct {
        const char* name;
        QPoint to;
        bool tearsOff;
    } drags[] = {
        { "past the left end", QPoint(-60, middle), true },
        { "past the right end", QPoint(kWidth + 60, middle), true },
        { "above", QPoint(kWidth / 2, kTitlebar - 60), true },
        { "just past the right end", QPoint(kWidth + 10, middle), false },
    };
    for (const auto& drag : drags) {
        SCOPED_TRACE(drag.name);
        merge();
        id dragged = tabs(windows[0])[1];
        QWindow* shown = qt(windows[0]);
        QTest::mousePress(shown, Qt::LeftButton, {}, tabCentre(1, 3));
        QTest::mouseMove(shown, tabCentre(1, 3) + QPoint(0, 8));
        QTest::mouseMove(shown, drag.to);
        const QWindow* picture = otherWindowAt(shown->mapToGlobal(drag.to));
        ASSERT_EQ(picture != nullptr, drag.tearsOff);
        const QPoint letGo = drag.to + QPoint(-5, 5);
        QTest::mouseMove(shown, letGo);
        const QPoint shownAt = picture ? picture->geometry().topLeft() : QPoint();
        if (picture) {
            EXPECT_EQ(otherWindowAt(shown->mapToGlobal(letGo)), picture) << "it follows the pointer";
        }
        QTest::mouseRelease(shown, Qt::LeftButton, {}, letGo);
        processEvents();
        EXPECT_EQ(otherWindowAt(shown->mapToGlobal(letGo)), nullptr) << "the picture goes";
        if (drag.tearsOff) {
            EXPECT_EQ(tabs(windows[0]).size(), 2u);
            EXPECT_TRUE(visible(dragged)) << "a window of its own";
            EXPECT_EQ(qt(dragged)->geometry().topLeft(), shownAt);
        } else {
            EXPECT_EQ(tabs(windows[0]).back(), dragged);
        }
    }
}

// A tab let go near an edge of the screen opened a window mostly off it, held a quarter of the way
// along its title bar: the new window stands whole in the screen's free area, under the pointer.
TEST_F(WindowTabsTest, ATabLetGoNearAnEdgeOpensAWindowWholeOnTheScreen) {
    const struct {
        const char* name;
        QPoint global;
    } drops[] = {
        { "at the left edge", QPoint(30, 450) },
        { "at the right edge", QPoint(1430, 450) },
        { "on the panel at the bottom", QPoint(700, 880) },
        { "at the top left corner", QPoint(5, 5) },
    };
    for (const auto& drop : drops) {
        SCOPED_TRACE(drop.name);
        merge();
        id dragged = tabs(windows[0])[1];
        QWindow* shown = qt(windows[0]);
        QTest::mousePress(shown, Qt::LeftButton, {}, tabCentre(1, 3));
        QTest::mouseMove(shown, tabCentre(1, 3) + QPoint(0, 8));
        const QPoint letGo = shown->mapFromGlobal(drop.global);
        QTest::mouseMove(shown, letGo);
        QTest::mouseRelease(shown, Qt::LeftButton, {}, letGo);
        processEvents();
        ASSERT_TRUE(visible(dragged)) << "a window of its own";
        const QRectF placed = cocoa::fromScreenRect(objc::send<NSRect>(dragged, "frame"_sel));
        const QRectF free = cocoa::screens().front().available;
        EXPECT_TRUE(free.contains(placed)) << placed.x() << "," << placed.y();
        // Where the pointer let go, or the nearest point of the free area off it.
        const QPointF pointer(std::clamp<double>(drop.global.x(), free.left(), free.right() - 1),
                              std::clamp<double>(drop.global.y(), free.top(), free.bottom() - 1));
        EXPECT_TRUE(placed.contains(pointer)) << "it opens where the pointer lets go";
    }
}

// On an X display of its own with a window manager (the ui.TabDrag.OnXDesktop entry): the pointer
// moves through XTest, so the bar keeps the drag through the X server's grab outside the window.
class WindowTabsDesktopTest : public WindowTabsTest {
protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != QStringLiteral("xcb"))
            GTEST_SKIP() << "needs an X display: runs as ui.TabDrag.OnXDesktop";
    }

    static void xdotool(const QStringList& arguments) {
        QProcess::execute(QStringLiteral("xdotool"), arguments);
    }
    // The windows the window manager manages now (_NET_CLIENT_LIST on the root window).
    static QStringList managedWindows() {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"), { QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST") });
        xprop.waitForFinished();
        const QString listed = QString::fromLatin1(xprop.readAllStandardOutput());
        return listed.mid(listed.indexOf(u'#') + 1).simplified().remove(u' ').split(u',');
    }
    static QString xWindowOf(id window) { return QStringLiteral("0x%1").arg(qt(window)->winId(), 0, 16); }
    static void pointerTo(QPoint global) {
        xdotool({ QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                  QString::number(global.y()) });
        processEvents();
    }
};

TEST_F(WindowTabsDesktopTest, ATabDraggedPastTheEndOfTheBarStandsWhereLetGo) {
    merge();
    QWindow* shown = qt(windows[0]);
    ASSERT_TRUE(runUntil([&] { return shown->isExposed(); }));
    // A hidden tab's frame stays on the screen, over the shown tab's bar, until the window manager
    // lets its window go: a press there would reach the frame.
    ASSERT_TRUE(runUntil([&] {
        const QStringList managed = managedWindows();
        return managed.contains(xWindowOf(windows[0])) && !managed.contains(xWindowOf(windows[1])) &&
               !managed.contains(xWindowOf(windows[2]));
    })) << "the window manager lets the hidden tabs go; it manages "
        << managedWindows().join(u' ').toStdString();
    id dragged = tabs(windows[0])[1];
    pointerTo(shown->mapToGlobal(tabCentre(1, 3)));
    xdotool({ QStringLiteral("mousedown"), QStringLiteral("1") });
    pointerTo(shown->mapToGlobal(tabCentre(1, 3) + QPoint(0, 8)));
    const QPoint away = shown->mapToGlobal(QPoint(kWidth + 60, kTitlebar + kTabBarHeight / 2));
    pointerTo(away);
    pointerTo(away + QPoint(20, 20));
    const QWindow* picture = nullptr;
    ASSERT_TRUE(runUntil([&] { return (picture = otherWindowAt(away + QPoint(20, 20))) != nullptr; }));
    const QPoint shownAt = picture->geometry().topLeft();
    xdotool({ QStringLiteral("mouseup"), QStringLiteral("1") });
    ASSERT_TRUE(runUntil([&] { return tabs(windows[0]).size() == 2 && visible(dragged); }));
    EXPECT_TRUE(runUntil([&] { return qt(dragged)->geometry().topLeft() == shownAt; }))
        << qt(dragged)->geometry().x() << "," << qt(dragged)->geometry().y();
}

// Panels (HUD and utility windows) never join a group; a disallowed mode keeps a window out of a
// merge but not out of an explicit request.
TEST_F(WindowTabsTest, PanelsNeverJoinAndDisallowedWindowsStayOutOfMerges) {
    id hud =
        makeWindow(NSMakeRect(50, 50, 200, 100),
                   NSWindowStyleMaskTitled | NSWindowStyleMaskUtilityWindow | NSWindowStyleMaskHUDWindow);
    windows.push_back(hud);
    objc::send<void>(hud, "setTabbingMode:"_sel, NSWindowTabbingModeDisallowed);
    objc::send<void>(hud, "orderFront:"_sel, nil);
    objc::send<void>(windows[2], "setTabbingMode:"_sel, NSWindowTabbingModeDisallowed);
    merge();
    EXPECT_EQ(tabs(windows[0]), (std::vector<id> { windows[0], windows[1] }));
    objc::send<void>(windows[0], "addTabbedWindow:ordered:"_sel, hud, NSWindowAbove);
    EXPECT_EQ(tabs(hud), std::vector<id> {});
    EXPECT_TRUE(visible(hud));
    objc::send<void>(windows[0], "addTabbedWindow:ordered:"_sel, windows[2], NSWindowBelow);
    EXPECT_EQ(tabs(windows[0]), (std::vector<id> { windows[2], windows[0], windows[1] }));
}

TEST_F(WindowTabsTest, TheClassAllowsAutomaticTabbingForPreferredWindows) {
    id cls = classNamed("NSWindow");
    EXPECT_TRUE(objc::send<BOOL>(cls, "allowsAutomaticWindowTabbing"_sel));
    id preferred = makeWindow(NSMakeRect(300, 300, 200, 100), kDocumentStyle);
    windows.push_back(preferred);
    objc::send<void>(preferred, "setTabbingMode:"_sel, NSWindowTabbingModePreferred);
    objc::send<void>(cls, "setAllowsAutomaticWindowTabbing:"_sel, NO);
    objc::send<void>(preferred, "makeKeyAndOrderFront:"_sel, nil);
    EXPECT_EQ(tabs(preferred), std::vector<id> {});
    objc::send<void>(preferred, "orderOut:"_sel, nil);
    objc::send<void>(cls, "setAllowsAutomaticWindowTabbing:"_sel, YES);
    objc::send<void>(windows[2], "makeKeyAndOrderFront:"_sel, nil);
    ASSERT_TRUE(runUntil([&] { return objc::send<BOOL>(windows[2], "isMainWindow"_sel); }));
    objc::send<void>(preferred, "makeKeyAndOrderFront:"_sel, nil);
    EXPECT_EQ(tabs(preferred), (std::vector<id> { windows[2], preferred }));
    EXPECT_EQ(selected(preferred), preferred);
    // One tab shows its bar when toggled.
    objc::send<void>(windows[0], "toggleTabBar:"_sel, nil);
    EXPECT_TRUE(objc::send<BOOL>(objc::send<id>(windows[0], "tabGroup"_sel), "isTabBarVisible"_sel));
}

TEST_F(WindowTabsTest, AGroupOfThreeIsDrawnLightAndDark) {
    merge();
    const char* start = std::getenv("KIVO_WINDOW_TABS");
    for (const char* look : { "light", "dark" }) {
        id appearance = objc::send<id>(
            classNamed("NSAppearance"), "appearanceNamed:"_sel,
            ns(look == std::string_view("dark") ? "NSAppearanceNameDarkAqua" : "NSAppearanceNameAqua"));
        objc::send<void>(windows[0], "setAppearance:"_sel, appearance);
        processEvents();
        const QImage picture = cocoa::widgetOfWindow(windows[0])->grab().toImage();
        const QString file = start ? QString::fromLocal8Bit(start) + QStringLiteral("-%1.png").arg(look)
                                   : QString::fromStdString((sandboxHome() / "window-tabs-").string()) +
                                         QString::fromLatin1(look) + QStringLiteral(".png");
        picture.save(file);
        // The selected tab and another, away from their titles and close buttons.
        const int gray = qGray(picture.pixel(tabRect(0, 3, kWidth, false).right() - 4, kTitlebar + 4));
        const int other = qGray(picture.pixel(tabRect(1, 3, kWidth, false).right() - 4, kTitlebar + 4));
        if (look == std::string_view("dark"))
            EXPECT_LT(gray, 100);
        else
            EXPECT_GT(gray, 180);
        EXPECT_NE(gray, other) << look << ": the selected tab stands out";
    }
}

} // namespace
} // namespace kivo::test
