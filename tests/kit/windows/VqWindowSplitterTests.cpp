#include "kit/windows/VqWindowSplitter.h"
#include "platform/rendo/graphics/MouseCursor.h"
#include "tests/kit/KitTest.h"
#include "tests/ui/WindowInput.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QTest>

#include <string>
#include <vector>

namespace {

using Direction = VqWindowSplitter::directionValue;
using Edge = VqWindowSplitter::splitterEdgeValue;

class VqWindowSplitterTest : public kivo::test::KitTest {
protected:
    // The pointer starts away from where the tests' windows show, as an earlier test may leave it
    // over a splitter.
    VqWindowSplitterTest() {
        QCursor::setPos(QPoint(1439, 899));
        kivo::test::processEvents();
    }
    ~VqWindowSplitterTest() override {
        for (const char* key :
             { "VqSplitter-files-eastWest", "VqSplitter-other-eastWest", "VqSplitter-script-northSouth" })
            objc::send<void>(Foundation::NSUserDefaultsStandard(), "removeObjectForKey:"_sel,
                             Foundation::NSString(key));
    }

    // A 16-point splitter at Left 200 of a 600 × 400 window, its moves logged.
    rendo::Ref<VqWindowSplitter> splitterIn(const rendo::Ref<rendo::Window>& window,
                                            Direction direction = Direction::eastWest) {
        auto splitter = direction == Direction::eastWest
                            ? placeControl<VqWindowSplitter>(window, 200, 0, 16, 400)
                            : placeControl<VqWindowSplitter>(window, 0, 200, 600, 16);
        splitter->setDirection(direction);
        splitter->moving = [this] { events.push_back("moving"); };
        splitter->moveCompleted = [this] { events.push_back("moveCompleted"); };
        return splitter;
    }

    rendo::Ref<rendo::Window> shownWindow() {
        auto window = makeFrameworkWindow();
        window->setWidth(600);
        window->setHeight(400);
        return window;
    }

    static id saved(const char* key) {
        return objc::send<id>(Foundation::NSUserDefaultsStandard(), "objectForKey:"_sel,
                              Foundation::NSString(key));
    }
    static void save(const char* key, NSInteger value) {
        objc::send<void>(Foundation::NSUserDefaultsStandard(), "setObject:forKey:"_sel,
                         objc::send<id>(Foundation::NSNumberClass, "numberWithInteger:"_sel, value),
                         Foundation::NSString(key));
    }

    // The pointer at a point of the window's content, as a person moves it there.
    static QPoint pointerTo(const rendo::Ref<rendo::Window>& window, QPoint point) {
        QWidget* content = kivo::test::widgetOf(window->controlsView());
        const QPoint global = content->mapToGlobal(point);
        QCursor::setPos(global);
        kivo::test::processEvents();
        return content->mapTo(content->window(), point);
    }
    static void pressAt(const rendo::Ref<rendo::Window>& window, QPoint point) {
        QTest::mousePress(kivo::test::qtWindow(window), Qt::LeftButton, {}, pointerTo(window, point));
    }
    static void releaseAt(const rendo::Ref<rendo::Window>& window, QPoint point) {
        QTest::mouseRelease(kivo::test::qtWindow(window), Qt::LeftButton, {}, pointerTo(window, point));
    }
    static bool windowMovable(const rendo::Ref<rendo::Window>& window) {
        return objc::send<BOOL>(objc::toId(window->Handle()), "isMovable"_sel);
    }

    std::vector<std::string> events;
};

TEST_F(VqWindowSplitterTest, SettersPlaceTheSplitterWithinItsLimits) {
    struct Case {
        const char* name;
        Direction direction;
        Edge edge;
        int width;
        std::int64_t minValue;
        void (VqWindowSplitter::*setter)(std::int64_t);
        std::int64_t value;
        int left;
        int top;
    };
    const Case cases[] = {
        { "centerX puts the centre there", Direction::eastWest, Edge::center, 16, 0,
          &VqWindowSplitter::setCenterX, 100, 92, 0 },
        { "centerX bounds the centre, not the Left", Direction::eastWest, Edge::center, 16, 150,
          &VqWindowSplitter::setCenterX, 20, 142, 0 },
        { "centerX drops the fraction of an odd width", Direction::eastWest, Edge::center, 15, 0,
          &VqWindowSplitter::setCenterX, 100, 93, 0 },
        { "centerY ignores the limits", Direction::northSouth, Edge::center, 600, 150,
          &VqWindowSplitter::setCenterY, 20, 0, 12 },
        { "integerValueX at the leading edge", Direction::eastWest, Edge::leading, 16, 0,
          &VqWindowSplitter::setIntegerValueX, 300, 300, 0 },
        { "integerValueX at the trailing edge", Direction::eastWest, Edge::trailing, 16, 0,
          &VqWindowSplitter::setIntegerValueX, 300, 284, 0 },
        { "integerValueX bounds the Left", Direction::eastWest, Edge::trailing, 16, 150,
          &VqWindowSplitter::setIntegerValueX, 100, 150, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        auto splitter = splitterIn(shownWindow(), c.direction);
        splitter->setWidth(c.width);
        splitter->edge = c.edge;
        splitter->minValue = c.minValue;
        (splitter.get()->*c.setter)(c.value);
        EXPECT_EQ(splitter->Left(), c.left);
        if (c.direction == Direction::northSouth) {
            EXPECT_EQ(splitter->Top(), c.top);
        }
        EXPECT_EQ(events, (std::vector<std::string> { "moving", "moveCompleted" }));
        const std::int64_t expectedX = c.edge == Edge::leading    ? splitter->Left()
                                       : c.edge == Edge::trailing ? splitter->Left() + c.width
                                                                  : splitter->Left() + c.width / 2;
        EXPECT_EQ(splitter->integerValueX(), expectedX);
    }
}

TEST_F(VqWindowSplitterTest, APositionEqualToTheCurrentOneRaisesNothingAndSavesNothing) {
    auto splitter = splitterIn(shownWindow());
    splitter->setAutoSaveName("files");
    splitter->setCenterX(splitter->centerX());
    splitter->setIntegerValueX(splitter->integerValueX());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(saved("VqSplitter-files-eastWest"), nil);
    splitter->setCenterX(300);
    EXPECT_EQ(objc::send<NSInteger>(saved("VqSplitter-files-eastWest"), "integerValue"_sel), 300);
}

TEST_F(VqWindowSplitterTest, AssigningANameRestoresItsPositionAndWritesNothingUnderTheOldName) {
    save("VqSplitter-script-northSouth", 250);
    auto splitter = splitterIn(shownWindow(), Direction::northSouth);
    splitter->setAutoSaveName("other");
    EXPECT_TRUE(events.empty());
    splitter->setAutoSaveName("script");
    EXPECT_EQ(splitter->centerY(), 250);
    EXPECT_EQ(events, (std::vector<std::string> { "moving", "moveCompleted" }));
    EXPECT_EQ(saved("VqSplitter-other-northSouth"), nil);
    EXPECT_EQ(splitter->autoSaveName(), "script");
}

TEST_F(VqWindowSplitterTest, ADragMovesTheSplitterWithinItsLimitsAndSavesAtTheRelease) {
    auto window = shownWindow();
    auto splitter = splitterIn(window);
    splitter->minValue = 150;
    splitter->setAutoSaveName("files");
    activate(window);
    pressAt(window, QPoint(208, 200));
    pointerTo(window, QPoint(260, 200));
    EXPECT_EQ(splitter->Left(), 252);
    pointerTo(window, QPoint(20, 200));
    EXPECT_EQ(splitter->Left(), 150);
    EXPECT_NE(app->MouseCursor(), nullptr);
    releaseAt(window, QPoint(158, 200));
    EXPECT_EQ(events, (std::vector<std::string> { "moving", "moving", "moveCompleted" }));
    EXPECT_EQ(objc::send<NSInteger>(saved("VqSplitter-files-eastWest"), "integerValue"_sel), 158);
}

TEST_F(VqWindowSplitterTest, ADoubleClickRaisesResetAndItsDragMovesNothing) {
    auto window = shownWindow();
    auto splitter = splitterIn(window);
    splitter->setAutoSaveName("files");
    splitter->reset = [&] {
        events.push_back("reset");
        splitter->setCenterX(400);
    };
    activate(window);
    // Each test presses in a row of its own, so no earlier test's press counts as its first click.
    pressAt(window, QPoint(208, 300));
    releaseAt(window, QPoint(208, 300));
    pressAt(window, QPoint(208, 300));
    EXPECT_EQ(splitter->Left(), 392);
    pointerTo(window, QPoint(100, 300));
    EXPECT_EQ(splitter->Left(), 392);
    releaseAt(window, QPoint(100, 300));
    EXPECT_EQ(events, (std::vector<std::string> { "moveCompleted", "reset", "moving", "moveCompleted",
                                                  "moveCompleted" }));
    EXPECT_EQ(objc::send<NSInteger>(saved("VqSplitter-files-eastWest"), "integerValue"_sel), 400);
    // The next press drags again.
    pressAt(window, QPoint(400, 300));
    pointerTo(window, QPoint(420, 300));
    EXPECT_EQ(splitter->Left(), 412);
    releaseAt(window, QPoint(420, 300));
}

TEST_F(VqWindowSplitterTest, ThePointerOverTheSplitterHoldsTheWindowStillAndShowsTheResizeCursor) {
    auto window = shownWindow();
    auto splitter = splitterIn(window);
    activate(window);
    pointerTo(window, QPoint(100, 100));
    ASSERT_TRUE(windowMovable(window));
    pointerTo(window, QPoint(208, 100));
    EXPECT_FALSE(windowMovable(window));
    EXPECT_NE(app->MouseCursor(), nullptr);
    pointerTo(window, QPoint(100, 100));
    EXPECT_TRUE(windowMovable(window));
    EXPECT_EQ(app->MouseCursor(), nullptr);

    // A drag that ends outside gives both back at the release, not when the pointer leaves.
    splitter->maxValue = 200;
    pressAt(window, QPoint(208, 100));
    pointerTo(window, QPoint(300, 100));
    pointerTo(window, QPoint(350, 100));
    EXPECT_FALSE(windowMovable(window));
    EXPECT_NE(app->MouseCursor(), nullptr);
    releaseAt(window, QPoint(350, 100));
    EXPECT_TRUE(windowMovable(window));
    EXPECT_EQ(app->MouseCursor(), nullptr);
}

// A splitter that went away while the pointer rested on it left the window immovable for good.
TEST_F(VqWindowSplitterTest, ClosingTheSplitterUnderThePointerGivesTheWindowBack) {
    auto window = shownWindow();
    auto splitter = splitterIn(window);
    activate(window);
    pointerTo(window, QPoint(208, 100));
    ASSERT_FALSE(windowMovable(window));
    window->close();
    EXPECT_TRUE(windowMovable(window));
    EXPECT_EQ(app->MouseCursor(), nullptr);
}

TEST_F(VqWindowSplitterTest, ALineAtTheTrailingEdgeIsDrawnOnTheLastRow) {
    auto window = shownWindow();
    auto splitter = splitterIn(window, Direction::northSouth);
    splitter->edge = Edge::trailing;
    window->Show();
    const QImage image = kivo::test::widgetOf(splitter->nativeView())->grab().toImage();
    ASSERT_EQ(image.height(), 16);
    EXPECT_NE(image.pixel(300, 15), image.pixel(300, 7));
    EXPECT_EQ(image.pixel(300, 0), image.pixel(300, 7));
    EXPECT_EQ(splitter->lineRect().origin.y, 15);
}

} // namespace
