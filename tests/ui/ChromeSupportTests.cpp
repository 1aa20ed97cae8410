// What the window chrome of the kit needs of the framework: the application's cursor, the pointer's
// position, a canvas's double click, whether a control's window is in front, and cache bitmaps.

#include "platform/rendo/graphics/Cursors.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/system/System.h"
#include "platform/rendo/ui/Canvas.h"
#include "tests/support/RenderWindow.h"
#include "tests/ui/FrameworkTest.h"
#include "tests/ui/WindowInput.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>

#include <string>
#include <vector>

namespace {

using ChromeSupportTest = kivo::test::FrameworkTest;

TEST_F(ChromeSupportTest, TheApplicationsCursorOverridesEveryOtherUntilItIsCleared) {
    app->setMouseCursor(rendo::System::Cursors::ArrowEastWest());
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeHorCursor);
    app->setMouseCursor(rendo::System::Cursors::ArrowNorthSouth());
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeVerCursor);
    app->setMouseCursor(nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ChromeSupportTest, ThePointersPositionCountsFromTheScreensTopLeft) {
    QCursor::setPos(QPoint(120, 340));
    EXPECT_EQ(rendo::System::MouseX(), 120);
    EXPECT_EQ(rendo::System::MouseY(), 340);
}

TEST_F(ChromeSupportTest, ADoubleClickFollowsTheSecondPressAndAControlIsActiveInTheFrontWindow) {
    auto window = makeFrameworkWindow();
    auto canvas = placeControl<rendo::Canvas>(window, 10, 10, 100, 100);
    std::vector<std::string> events;
    canvas->MouseDown = [&](int, int) {
        events.push_back("MouseDown");
        return true;
    };
    canvas->DoubleClick = [&](int x, int y) {
        events.push_back("DoubleClick " + std::to_string(x) + "," + std::to_string(y));
    };
    EXPECT_FALSE(canvas->Active());
    activate(window);
    EXPECT_TRUE(canvas->Active());
    // Drawn once first: a first paint between the presses (its font's faces loading) could outlast the
    // double-click interval on a busy machine.
    kivo::test::renderWindow(window);
    kivo::test::clickAt(window, QPoint(70, 95));
    kivo::test::clickAt(window, QPoint(70, 95));
    EXPECT_EQ(events, (std::vector<std::string> { "MouseDown", "MouseDown", "DoubleClick 60,85" }));
}

TEST_F(ChromeSupportTest, ABitmapForCachingIsTransparentAtTheWindowsScale) {
    auto window = makeFrameworkWindow();
    auto bitmap = window->BitmapForCaching(16, 12);
    EXPECT_EQ(bitmap->Width(), 16);
    EXPECT_EQ(bitmap->Height(), 12);
    EXPECT_EQ(bitmap->HorizontalResolution(), 72);
    EXPECT_THROW(window->BitmapForCaching(0, 12), rendo::InvalidArgumentException);
}

} // namespace
