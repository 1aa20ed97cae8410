// The cursor demo canvas, driven with the mouse through its window: drawing, moving and resizing a
// selection (clamped to the canvas, sides of at least 50), guides with one alignment haptic on
// entering, the generic haptic at the left and top limits, the ants' timer, the cursors under the
// pointer and with Control, and a folder's drag refused while a file's shows the ring.

#include "demo/pages/services/cursorDemoPage.h"
#include "kit/controls/macOSCursors.h"
#include "platform/rendo/system/Keyboard.h"
#include "tests/demo/DemoPageTest.h"
#include "tests/demo/DragInput.h"
#include "tests/support/RenderWindow.h"

#include <fstream>

namespace kivo::test {

namespace {

std::vector<NSInteger> s_haptics;

class CursorDemoTest : public DemoPageTest {
protected:
    CursorDemoTest() {
        s_haptics.clear();
        window->setWidth(600);
        window->setHeight(300);
        page->EmbedWithin(window, 0, 0, 600, 300);
        window->Show();
        processEvents();
    }
    ~CursorDemoTest() override { rendo::Keyboard::setStateForTesting(std::nullopt); }

    const rendo::Ref<cursorDemoClass>& canvas() const { return page->cursorDemoClass1(); }

    QPoint inWindow(int x, int y) const {
        QWidget* widget = widgetOf(canvas()->nativeView());
        return widget->mapTo(widget->window(), QPoint(x, y));
    }
    QWindow* qtWindow() const { return widgetOf(canvas()->nativeView())->window()->windowHandle(); }

    // Presses at the first point, drags through the others, releases at the last.
    void drag(const std::vector<QPoint>& points) {
        QTest::mousePress(qtWindow(), Qt::LeftButton, {}, inWindow(points.front().x(), points.front().y()));
        for (std::size_t index = 1; index < points.size(); ++index)
            QTest::mouseMove(qtWindow(), inWindow(points[index].x(), points[index].y()));
        QTest::mouseRelease(qtWindow(), Qt::LeftButton, {}, inWindow(points.back().x(), points.back().y()));
        processEvents();
    }

    NSRect selection() const { return canvas()->selectionRect; }

    ReplacedMethod performer { "NSHapticFeedbackPerformerWithoutDevice",
                               "performFeedbackPattern:performanceTime:",
                               [](id, SEL, NSInteger pattern, NSUInteger) { s_haptics.push_back(pattern); },
                               "v@:qQ" };
    rendo::Ref<rendo::Window> window = makeFrameworkWindow();
    rendo::Ref<cursorDemoPage> page = rendo::New<cursorDemoPage>();
};

} // namespace

TEST_F(CursorDemoTest, DrawingASelectionClampsItAndRunsTheAnts) {
    struct Case {
        std::vector<QPoint> points;
        NSRect expected;
        bool timer;
        std::vector<NSInteger> haptics;
    };
    const Case cases[] = {
        { { { 50, 50 }, { 100, 80 }, { 150, 120 } }, NSMakeRect(50, 50, 100, 70), true, {} },
        { { { 200, 40 }, { 200, 90 }, { 200, 100 } }, NSMakeRect(200, 40, 0, 60), false, {} },
        { { { 100, 100 }, { 10, 10 }, { -15, -15 }, { -12, -14 } }, NSMakeRect(1, 1, 99, 99), true, { 0 } },
        { { { 100, 100 }, { 250, 200 }, { 570, 275 } }, NSMakeRect(100, 100, 199, 159), true, {} },
    };
    for (const Case& c : cases) {
        s_haptics.clear();
        canvas()->selectionRect = {};
        drag(c.points);
        EXPECT_TRUE(NSEqualRects(selection(), c.expected))
            << selection().origin.x << "," << selection().origin.y << " " << selection().size.width << "x"
            << selection().size.height;
        EXPECT_EQ(canvas()->updateTimer()->RunMode() == rendo::Timer::RunModes::Multiple, c.timer);
        EXPECT_EQ(canvas()->hitTestResult.userValue, c.timer ? 1 : 0);
        EXPECT_EQ(s_haptics, c.haptics);
    }
}

// Canvas 300 x 260: moving stops at 1 and at Width − 1; resizing never goes below 50.
TEST_F(CursorDemoTest, MovingAndResizingStayInTheCanvasAndAboveTheMinimum) {
    struct Case {
        std::vector<QPoint> points;
        NSRect expected;
    };
    const Case cases[] = {
        { { { 100, 100 }, { 570, 275 } }, NSMakeRect(199, 179, 100, 80) }, // moved to the bottom right
        { { { 250, 220 }, { -15, -15 } }, NSMakeRect(1, 1, 100, 80) },     // then to the top left
        { { { 2, 2 }, { 200, 200 } }, NSMakeRect(51, 31, 50, 50) },        // top-left corner past the other
        { { { 100, 80 }, { 10, 10 } }, NSMakeRect(51, 31, 50, 50) },       // bottom-right corner inwards
        { { { 100, 80 }, { 570, 275 } }, NSMakeRect(51, 31, 248, 228) },   // and out to the edges
    };
    drag({ { 50, 50 }, { 150, 130 } });
    for (const Case& c : cases) {
        drag(c.points);
        EXPECT_TRUE(NSEqualRects(selection(), c.expected))
            << selection().origin.x << "," << selection().origin.y << " " << selection().size.width << "x"
            << selection().size.height;
    }
}

TEST_F(CursorDemoTest, AGuideShowsWithOneAlignmentHapticAndGoesOnRelease) {
    drag({ { 10, 10 }, { 110, 110 } });
    s_haptics.clear();
    // The selection's centre comes within 2 of 150 across (the canvas is 300 wide), then moves past it.
    QTest::mousePress(qtWindow(), Qt::LeftButton, {}, inWindow(60, 60));
    QTest::mouseMove(qtWindow(), inWindow(149, 61));
    QTest::mouseMove(qtWindow(), inWindow(150, 62));
    processEvents();
    EXPECT_EQ(canvas()->guideLineHorizontal(), 150);
    EXPECT_EQ(canvas()->guideLineVertical(), 0);
    EXPECT_EQ(s_haptics, (std::vector<NSInteger> { 1 })) << "once on entering the band";
    const QImage image = renderWindow(window);
    image.save(QString::fromStdString((folder() / "cursors-guide.png").string()));
    QTest::mouseMove(qtWindow(), inWindow(160, 62));
    processEvents();
    EXPECT_EQ(canvas()->guideLineHorizontal(), 0);
    QTest::mouseMove(qtWindow(), inWindow(150, 62));
    QTest::mouseRelease(qtWindow(), Qt::LeftButton, {}, inWindow(150, 62));
    processEvents();
    EXPECT_EQ(canvas()->guideLineHorizontal(), 0);
    EXPECT_EQ(s_haptics, (std::vector<NSInteger> { 1, 1 }));
}

TEST_F(CursorDemoTest, TheCursorFollowsThePartUnderThePointerAndControl) {
    drag({ { 50, 50 }, { 150, 150 } });
    const std::pair<QPoint, rendo::Ref<rendo::MouseCursor>> cases[] = {
        { { 52, 52 }, macOSCursors::resizeNorthWestSouthEastCursor() },
        { { 100, 52 }, macOSCursors::resizeUpDownCursor() },
        { { 148, 52 }, macOSCursors::resizeNorthEastSouthWestCursor() },
        { { 52, 100 }, macOSCursors::resizeLeftRightCursor() },
        { { 100, 100 }, macOSCursors::arrowCursor() },
        { { 148, 148 }, macOSCursors::resizeNorthWestSouthEastCursor() },
        { { 250, 200 }, macOSCursors::crosshairCursor() },
    };
    for (const auto& [point, cursor] : cases) {
        QTest::mouseMove(qtWindow(), inWindow(point.x(), point.y()));
        processEvents();
        EXPECT_EQ(canvas()->MouseCursor(), cursor) << point.x() << "," << point.y();
    }
    rendo::Keyboard::setStateForTesting(rendo::Keyboard::State { .control = true, .keys = {} });
    QTest::mouseMove(qtWindow(), inWindow(100, 101));
    processEvents();
    EXPECT_EQ(canvas()->MouseCursor(), macOSCursors::contextualMenuCursor());
}

TEST_F(CursorDemoTest, AFolderIsRefusedAndAFileShowsTheRing) {
    DragInput input(canvas());
    const auto file = folder() / "dropped.txt";
    std::ofstream(file) << "x";
    EXPECT_FALSE(input.enter(*draggedFiles({ folder() })));
    EXPECT_EQ(app->MouseCursor(), macOSCursors::operationNotAllowedCursor());
    EXPECT_FALSE(canvas()->showDropRing());
    input.leave();
    EXPECT_TRUE(input.enter(*draggedFiles({ file })));
    EXPECT_TRUE(canvas()->showDropRing());
    input.drop(*draggedFiles({ file }));
    processEvents();
    EXPECT_FALSE(canvas()->showDropRing());
    EXPECT_EQ(app->MouseCursor(), nullptr);
}

TEST_F(CursorDemoTest, ClosingStopsTheTimerAndTheMonitor) {
    drag({ { 50, 50 }, { 150, 150 } });
    page->close();
    EXPECT_FALSE(canvas()->updateTimer());
    EXPECT_FALSE(canvas()->flagsMonitor());
    EXPECT_FALSE(canvas()->snapToGuides);
}

} // namespace kivo::test
