// The window's own settings beyond its frame: the menu bar shown or hidden, the background colour
// and the settings kept only for the code that reads them.

#include "tests/ui/FrameworkTest.h"

#include "platform/rendo/menus/MenuBar.h"
#include "tests/support/RenderWindow.h"

#include <QMenuBar>
#include <QWindow>

namespace kivo::test {

namespace {

using WindowSettingsTest = FrameworkTest;

constexpr int kTitleBar = 28;

TEST_F(WindowSettingsTest, AHiddenMenuBarLeavesTheContentAsItWas) {
    auto window = makeFrameworkWindow();
    window->setBounds(rendo::New<rendo::Rect>(100, 100, 400, 300));
    auto bar = rendo::New<rendo::MenuBar>();
    bar->Append(rendo::New<rendo::MenuItem>("File"));
    window->setMenuBar(bar);
    window->Show();
    auto* shown = cocoa::widgetOfWindow(objc::toId(window->Handle()))->findChild<QMenuBar*>();
    ASSERT_NE(shown, nullptr);
    ASSERT_TRUE(runUntil([&] { return shown->isVisible(); }));
    const int width = window->Width();
    const int height = window->Height();

    window->setMenuBarVisible(false);
    EXPECT_FALSE(window->MenuBarVisible());
    EXPECT_FALSE(shown->isVisible());
    EXPECT_EQ(window->MenuBar(), bar);
    EXPECT_EQ(window->Width(), width);
    EXPECT_EQ(window->Height(), height);
    window->setMenuBarVisible(true);
    EXPECT_TRUE(runUntil([&] { return shown->isVisible(); }));
    EXPECT_EQ(window->Height(), height);
}

TEST_F(WindowSettingsTest, TheMenuBarSpansTheWindowAtEveryWidthTheWindowManagerGivesIt) {
    auto window = makeFrameworkWindow();
    window->setBounds(rendo::New<rendo::Rect>(100, 100, 800, 600));
    auto bar = rendo::New<rendo::MenuBar>();
    bar->Append(rendo::New<rendo::MenuItem>("File"));
    window->setMenuBar(bar);
    window->Show();
    QWidget* widget = cocoa::widgetOfWindow(objc::toId(window->Handle()));
    auto* shown = widget->findChild<QMenuBar*>();
    ASSERT_TRUE(runUntil([&] { return shown->isVisible(); }));
    for (const QSize size : { QSize(1200, 800), QSize(300, 200), QSize(800, 600) }) {
        widget->windowHandle()->resize(size);
        processEvents();
        EXPECT_EQ(shown->width(), size.width());
        EXPECT_EQ(shown->y(), kTitleBar);
    }
}

TEST_F(WindowSettingsTest, TheBackgroundColourFillsTheContentOnlyWhileItIsOn) {
    auto window = makeFrameworkWindow();
    window->setBounds(rendo::New<rendo::Rect>(100, 100, 300, 200));
    window->setBackgroundColor(rendo::RGB(200, 30, 40));
    window->Show();
    const QColor standard = renderWindow(window).pixelColor(150, kTitleBar + 100);
    EXPECT_NE(standard, QColor(200, 30, 40)) << "set, but not applied";
    window->setHasBackgroundColor(true);
    EXPECT_EQ(renderWindow(window).pixelColor(150, kTitleBar + 100), QColor(200, 30, 40));
    window->setBackgroundColor(rendo::RGB(10, 20, 250));
    EXPECT_EQ(renderWindow(window).pixelColor(150, kTitleBar + 100), QColor(10, 20, 250));
    window->setHasBackgroundColor(false);
    EXPECT_EQ(renderWindow(window).pixelColor(150, kTitleBar + 100), standard);
    EXPECT_EQ(window->BackgroundColor(), rendo::RGB(10, 20, 250));
}

TEST_F(WindowSettingsTest, CompositeAndProcIDAreKept) {
    auto window = makeFrameworkWindow();
    EXPECT_FALSE(window->Composite());
    EXPECT_EQ(window->MacProcID(), 0);
    window->setComposite(true);
    window->setMacProcID(1024);
    EXPECT_TRUE(window->Composite());
    EXPECT_EQ(window->MacProcID(), 1024);
}

} // namespace

} // namespace kivo::test
