#include "tests/kit/stackview/StackViewTest.h"

#include "kit/native/NSScroller.h"
#include "tests/ui/WindowInput.h"

#include <gtest/gtest.h>

#include <QWheelEvent>

#include <cmath>

namespace kivo::test {
namespace {

class StackViewScrollingTest : public StackViewTest {
protected:
    // Twenty rows of 30 points: 600 points of rows plus the bottom inset in a view 400 high.
    void fillAndShow() {
        for (int index = 0; index < 20; ++index)
            stack->append(row("r" + std::to_string(index), 30), false);
        showAndLayOut();
    }

    // A wheel event over the middle of the stack view, as the touchpad or the mouse gives it.
    void wheel(Qt::ScrollPhase phase, int pixelsDown, bool precise = true) {
        QWidget* content = widgetOf(window->controlsView());
        const QPoint at(kStackLeft + 100, kStackTop + 200);
        const QPointF inWindow = content->mapTo(content->window(), at);
        QWheelEvent event(inWindow, content->mapToGlobal(QPointF(at)),
                          precise ? QPoint(0, pixelsDown) : QPoint(),
                          QPoint(0, precise ? pixelsDown * 10 : 120 * (pixelsDown > 0 ? 1 : -1)),
                          Qt::NoButton, Qt::NoModifier, phase, false);
        QCoreApplication::sendEvent(qtWindow(window), &event);
    }
};

TEST_F(StackViewScrollingTest, ScrollerRangeFollowsTheContent) {
    fillAndShow();
    const auto& scroller = stack->vScrollbar();
    EXPECT_EQ(stack->contentHeight(), 620);
    EXPECT_EQ(scroller->maximum(), 620 - 400);
    EXPECT_EQ(scroller->PageStep(), 400);
    stack->setContentHeight(500.7);
    EXPECT_EQ(scroller->maximum(), 100);
    // A smaller range pulls the stored position in at once; the rows follow at the next placement.
    scroller->setValue(100);
    EXPECT_EQ(stack->scrollPosition(), 100);
    stack->setContentHeight(450);
    EXPECT_EQ(stack->scrollPosition(), 50);
    // Rows shorter than the view leave no range.
    stack->setContentHeight(100);
    EXPECT_EQ(scroller->maximum(), 0);
}

TEST_F(StackViewScrollingTest, ScrollPositionPlacesTheRowsOnceReady) {
    std::vector<std::string> events;
    stack->scrollChanged = [&] { events.push_back("scrollChanged"); };
    stack->Open = [&] {
        stack->append(row("a", 30), false);
        stack->setScrollPosition(10);
    };
    window->Show();
    EXPECT_TRUE(events.empty());
    layOut();
    EXPECT_EQ(events.size(), 1U) << "the one short row pulls the stored 10 in to 0";
    EXPECT_EQ(stack->scrollPosition(), 0);
    stack->setScrollPosition(0);
    stack->setScrollPosition(0);
    EXPECT_EQ(events.size(), 3U);
    stack->setScrollingLineStep(0);
    EXPECT_EQ(stack->scrollingLineStep(), 1);
    stack->setScrollingLineStep(-3);
    EXPECT_EQ(stack->scrollingLineStep(), 1);
}

// A mouse wheel moves by lines of the line step; a purely horizontal turn moves nothing.
TEST_F(StackViewScrollingTest, WheelMovesByTheLineStep) {
    fillAndShow();
    stack->setScrollingLineStep(24);
    wheel(Qt::NoScrollPhase, -1, false);
    EXPECT_EQ(stack->vScrollbar()->value(), 24);
    EXPECT_EQ(stack->scrollPosition(), 24);
    EXPECT_EQ(stack->item(0)->Top(), -24);
}

// Past either end the rows follow the fingers by f = max(1 − overshoot / 150, 0).
TEST_F(StackViewScrollingTest, OverscrollResistsWithDistance) {
    fillAndShow();
    struct Case {
        const char* name;
        std::int64_t scrollerValue;
        double position;
        int pixelsDown;
        double expected;
    };
    const Case cases[] = {
        { "inside the range: overshoot 0", 100, 100, -12, 112 },
        { "75 past the top: half", 0, -63, 12, -69 },
        { "150 past the top: still", 0, -138, 12, -138 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stack->vScrollbar()->setValue(c.scrollerValue);
        stack->setScrollPosition(c.position);
        wheel(Qt::ScrollBegin, 0);
        EXPECT_TRUE(stack->updating);
        EXPECT_TRUE(stack->scrollThief()->Visible());
        wheel(Qt::ScrollUpdate, c.pixelsDown);
        EXPECT_DOUBLE_EQ(stack->scrollPosition(), c.expected);
        EXPECT_EQ(stack->item(0)->Top(), int(-c.expected));
        // The gesture's end is seen by the next case's begin; end it without a bounce here.
        stack->updating = false;
        stack->scrollThief()->setVisible(false);
    }
}

// A gesture that ends with the rows past the top springs back to the scroller's value in 0.5 s.
TEST_F(StackViewScrollingTest, OverscrollBouncesBack) {
    AnimationClock clock;
    setAnimationOn(true);
    fillAndShow();
    wheel(Qt::ScrollBegin, 0);
    for (int step = 0; step < 4; ++step)
        wheel(Qt::ScrollUpdate, 12);
    const int overshot = stack->item(0)->Top();
    EXPECT_GT(overshot, 30);
    wheel(Qt::ScrollEnd, 0);
    // An end with speed may bring momentum, which then decides; either way the scroll ends.
    ASSERT_TRUE(runUntil([&] { return !stack->updating; }));
    EXPECT_FALSE(stack->scrollThief()->Visible());
    EXPECT_EQ(stack->scrollPosition(), 0);
    EXPECT_EQ(stack->animating, "VqStackView.handleMouseWheelScrollEnded");
    // The group plays from the overshot places.
    EXPECT_EQ(stack->item(0)->Top(), overshot);
    ASSERT_TRUE(runUntil([&] {
        clock.advanceBy(50);
        return stack->animating.IsEmpty();
    }));
    EXPECT_EQ(stack->item(0)->Top(), 0);
    EXPECT_EQ(stack->item(1)->Top(), 30);
}

// The scroller's value moves the rows, except while the view is updating.
TEST_F(StackViewScrollingTest, ScrollerValueMovesTheRows) {
    fillAndShow();
    stack->vScrollbar()->setValue(40);
    EXPECT_EQ(stack->item(0)->Top(), -40);
    stack->updating = true;
    stack->vScrollbar()->setValue(80);
    EXPECT_EQ(stack->item(0)->Top(), -40);
    stack->updating = false;
}

// However the rows get there (moved as one between whole positions, or one by one), each scroll
// leaves every row, hidden or pinned, and both fillers where placing them one by one puts them, and
// shows in the window the rows that their Tops say.
TEST_F(StackViewScrollingTest, ScrolledRowsStandWherePlacingThemOneByOnePutsThem) {
    for (int index = 0; index < 30; ++index) {
        auto item = row("r" + std::to_string(index), 30);
        item->setIsFloatingHeader(index == 2 || index == 6);
        stack->append(item, false);
    }
    showAndLayOut();
    stack->item(4)->setVisible(false);
    stack->updateLayout("VqStackView.test", true, false);
    const double positions[] = { 37, 0, 95, 180, 12.5, 60, 60, -20, 400, 150 };
    const auto placesAfterEachScroll = [&] {
        std::vector<std::vector<int>> places;
        for (double position : positions) {
            stack->setScrollPosition(position);
            places.push_back(tops());
            places.back().push_back(stack->altRowFillerPre()->Top());
            places.back().push_back(stack->altRowFillerPost()->Top());
        }
        return places;
    };
    const auto asOne = placesAfterEachScroll();
    // A playing animation makes every scroll place the rows one by one.
    stack->animating = "VqStackView.test";
    stack->setScrollPosition(0);
    EXPECT_EQ(placesAfterEachScroll(), asOne);
    stack->animating = "";

    QWidget* controls = widgetOf(window->controlsView());
    const auto shows = [&](int y, std::int64_t index) {
        processEvents();
        QWidget* hit = controls->childAt(kStackLeft + 100, kStackTop + y);
        QWidget* shown = widgetOf(stack->item(index)->nativeView());
        return hit && (hit == shown || shown->isAncestorOf(hit));
    };
    stack->setScrollPosition(0);
    stack->setScrollPosition(95);
    // The first header pins; r4 is hidden, so r7 starts at 6 × 30 − 95.
    EXPECT_TRUE(shows(5, 2));
    EXPECT_TRUE(shows(90, 7));
    // Both headers passed the top: the later one pins.
    stack->setScrollPosition(200);
    EXPECT_TRUE(shows(5, 6));
    EXPECT_TRUE(shows(10 * 30 - 200 + 5, 11));
    // A row made a header after the last placement pins at the next scroll.
    stack->item(10)->setIsFloatingHeader(true);
    stack->setScrollPosition(300);
    EXPECT_EQ(stack->item(10)->Top(), 0);
    // A row hidden by its owner, with no layout asked for: the next scroll stacks the rows without it
    // (r9 follows r7), as placing them one by one does.
    stack->item(8)->setVisible(false);
    stack->setScrollPosition(100);
    EXPECT_EQ(stack->item(9)->Top(), 7 * 30 - 100);
}

// At positions with fractions (a touchpad's), every row stands on the whole point above its place,
// so the rows meet without overlapping, and they move as one: no row is placed again.
TEST_F(StackViewScrollingTest, RowsAtAPositionWithAFractionMeetAndMoveAsOne) {
    fillAndShow();
    stack->setScrollPosition(30);
    const std::vector<int> before = tops();
    for (const double position : { 12.5, 0.25, 44.75, 45.0, 29.5 }) {
        SCOPED_TRACE(position);
        stack->setScrollPosition(position);
        const std::vector<int> now = tops();
        for (std::size_t index = 0; index + 1 < now.size(); ++index)
            EXPECT_EQ(now[index] + 30, now[index + 1]);
        EXPECT_EQ(now.front(), int(std::floor(-position)));
    }
    // Moved as one, the rows' own frames stood still: content's bounds moved.
    const auto frameTops = [&] {
        std::vector<double> result;
        for (const auto& item : stack->items)
            result.push_back(objc::send<Foundation::NSRect>(item->nativeView(), "frame"_sel).origin.y);
        return result;
    };
    const std::vector<double> frames = frameTops();
    stack->setScrollPosition(30);
    EXPECT_EQ(tops(), before);
    EXPECT_EQ(frameTops(), frames);
}

// Shorter content that pulls the position in tells the owner once, with the rows at the new
// position: a position a caller set past the scroller, and rows removed at the end of the range.
// Content that grows leaves the position be.
TEST_F(StackViewScrollingTest, ShorterContentThatMovesThePositionRaisesScrollChanged) {
    fillAndShow();
    std::vector<double> heard;
    stack->scrollChanged = [&] { heard.push_back(stack->scrollPosition()); };
    stack->setScrollPosition(150);
    stack->setContentHeight(500);
    EXPECT_EQ(stack->scrollPosition(), 100);
    EXPECT_EQ(heard, (std::vector<double> { 150, 100 }));
    EXPECT_EQ(stack->item(0)->Top(), -100);
    stack->updateLayout("test", true, false);
    ASSERT_EQ(stack->contentHeight(), 620);

    stack->vScrollbar()->setValue(220);
    ASSERT_EQ(stack->scrollPosition(), 220);
    heard.clear();
    for (int index = 0; index < 5; ++index)
        stack->remove(stack->item(0), true);
    layOut();
    EXPECT_EQ(stack->scrollPosition(), 70);
    EXPECT_EQ(stack->item(0)->Top(), -70);
    stack->append(row("more", 30), false);
    layOut();
    EXPECT_EQ(stack->scrollPosition(), 70);
    EXPECT_EQ(heard, std::vector<double> { 70 });
}

} // namespace
} // namespace kivo::test
