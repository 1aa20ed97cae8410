// Scrolling: wheel notches, touchpad gestures through the window with elastic over-scroll and the
// bounce back, latching to the flex view, and the sticky header.

#include "tests/kit/flexview/FlexViewTest.h"

#include "kit/native/NSScroller.h"
#include "platform/cocoa/appkit/animation/ViewAnimations.h"
#include "tests/support/AnimationClock.h"
#include "tests/ui/WindowInput.h"

#include <gtest/gtest.h>

#include <QWheelEvent>

namespace kivo::test {
namespace {

class FlexViewScrollingTest : public FlexViewTest {
protected:
    // Rows of one tall item each: 2,000 points of content in a view 400 high.
    void fillAndShow() {
        for (int index = 0; index < 20; ++index)
            flex->append(item("r" + std::to_string(index), 400, 100));
        showAndLayOut();
    }

    // A wheel event at `at` (the window's content coordinates), as the touchpad or the mouse gives it;
    // a positive delta scrolls towards the top.
    void wheel(Qt::ScrollPhase phase, int pixels, QPoint at = QPoint(kFlexLeft + 150, kFlexTop + 200),
               bool precise = true) {
        QWidget* content = widgetOf(window->controlsView());
        const QPointF inWindow = content->mapTo(content->window(), at);
        QWheelEvent event(inWindow, content->mapToGlobal(QPointF(at)), precise ? QPoint(0, pixels) : QPoint(),
                          QPoint(0, precise ? pixels * 10 : 120 * (pixels > 0 ? 1 : -1)), Qt::NoButton,
                          Qt::NoModifier, phase, false);
        QCoreApplication::sendEvent(qtWindow(window), &event);
    }
    // Ends the gesture with the fingers still, so no momentum follows, and waits for its end.
    void endGesture(QPoint at = QPoint(kFlexLeft + 150, kFlexTop + 200)) {
        for (int still = 0; still < 3; ++still)
            wheel(Qt::ScrollUpdate, 0, at);
        wheel(Qt::ScrollEnd, 0, at);
        ASSERT_TRUE(runUntil([&] { return !flex->updating(); }));
    }
};

// A notch moves the scroller by the line step, and the content with it.
TEST_F(FlexViewScrollingTest, AWheelNotchMovesByTheLineStep) {
    fillAndShow();
    flex->setScrollingLineStep(10);
    const int top = flex->documentView()->Top();
    wheel(Qt::NoScrollPhase, -1, QPoint(kFlexLeft + 150, kFlexTop + 200), false);
    EXPECT_EQ(flex->vScrollbar()->value(), 10);
    EXPECT_EQ(flex->scrollPosition(), 10);
    EXPECT_EQ(flex->documentView()->Top(), top - 10);
    EXPECT_FALSE(flex->updating());
}

// A sideways wheel notch, and a plain one with Shift held, move the horizontal bar by the line step
// and the content with it, leaving the vertical position; a plain notch still scrolls down.
TEST_F(FlexViewScrollingTest, ASidewaysOrShiftedWheelScrollsSideways) {
    setDocumentWidth(400);
    for (int index = 0; index < 20; ++index)
        flex->append(item("r" + std::to_string(index), 450, 100));
    showAndLayOut();
    flex->setScrollingLineStep(10);
    ASSERT_GE(flex->hScrollbar()->maximum(), 20);
    const int left = flex->documentView()->Left();
    const int top = flex->documentView()->Top();
    auto notch = [&](QPoint angle, Qt::KeyboardModifiers modifiers) {
        QWidget* content = widgetOf(window->controlsView());
        const QPoint at(kFlexLeft + 150, kFlexTop + 200);
        QWheelEvent event(content->mapTo(content->window(), QPointF(at)), content->mapToGlobal(QPointF(at)),
                          QPoint(), angle, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(qtWindow(window), &event);
    };
    struct Step {
        const char* name;
        QPoint angle;
        Qt::KeyboardModifiers modifiers;
        int sideways;
        int down;
    };
    const Step steps[] = {
        { "a sideways notch to the right", { -120, 0 }, Qt::NoModifier, 10, 0 },
        { "a notch down with Shift", { 0, -120 }, Qt::ShiftModifier, 20, 0 },
        { "a sideways notch to the left", { 120, 0 }, Qt::NoModifier, 10, 0 },
        { "a plain notch down", { 0, -120 }, Qt::NoModifier, 10, 10 },
    };
    for (const Step& step : steps) {
        notch(step.angle, step.modifiers);
        EXPECT_EQ(flex->hScrollbar()->value(), step.sideways) << step.name;
        EXPECT_EQ(flex->documentView()->Left(), left - step.sideways) << step.name;
        EXPECT_EQ(flex->vScrollbar()->value(), step.down) << step.name;
        EXPECT_EQ(flex->documentView()->Top(), top - step.down) << step.name;
    }
}

// Past the top the content follows by max(1 − over / 150, 0): −24, then −43.2; 150 at once stays.
TEST_F(FlexViewScrollingTest, OverscrollAtTheTopResists) {
    fillAndShow();
    wheel(Qt::ScrollBegin, 0);
    EXPECT_TRUE(flex->updating());
    EXPECT_TRUE(flex->scrollThief()->Visible());
    wheel(Qt::ScrollUpdate, 30);
    EXPECT_DOUBLE_EQ(flex->scrollPosition(), -24);
    EXPECT_EQ(flex->vScrollbar()->value(), 0);
    wheel(Qt::ScrollUpdate, 30);
    EXPECT_DOUBLE_EQ(flex->scrollPosition(), -43.2);
    EXPECT_EQ(flex->documentView()->Top(), int(flex->contentPositionY() + 43.2));
    endGesture();
    EXPECT_EQ(flex->scrollPosition(), 0);
    EXPECT_FALSE(flex->scrollThief()->Visible());
    wheel(Qt::ScrollBegin, 0);
    wheel(Qt::ScrollUpdate, 150);
    EXPECT_EQ(flex->scrollPosition(), 0);
    endGesture();
}

// Lifted while over-scrolled, the content springs back to the top in 0.5 s of the animation clock.
TEST_F(FlexViewScrollingTest, OverscrollBouncesBack) {
    AnimationClock clock;
    setFlexAnimationOn(true);
    fillAndShow();
    const int restingTop = flex->documentView()->Top();
    wheel(Qt::ScrollBegin, 0);
    wheel(Qt::ScrollUpdate, 30);
    wheel(Qt::ScrollUpdate, 30);
    const int overshot = flex->documentView()->Top();
    EXPECT_EQ(overshot, restingTop + 43);
    endGesture();
    EXPECT_EQ(flex->scrollPosition(), 0);
    EXPECT_FALSE(flex->scrollThief()->Visible());
    EXPECT_EQ(flex->documentView()->Top(), overshot);
    // The group plays 1 ms after the end, on the test's clock from then on.
    id documentView = flex->documentView()->nativeView();
    ASSERT_TRUE(runUntil(
        [&] { return cocoa::appkit::isAnimating(documentView, cocoa::appkit::AnimatedProperty::Frame); }));
    clock.advanceBy(250);
    EXPECT_GT(flex->documentView()->Top(), restingTop);
    EXPECT_LT(flex->documentView()->Top(), overshot);
    clock.advanceBy(260);
    EXPECT_EQ(flex->documentView()->Top(), restingTop);
    EXPECT_FALSE(cocoa::appkit::isAnimating(documentView, cocoa::appkit::AnimatedProperty::Frame));
}

// A gesture that begins over the view's margin and moves over an item still scrolls the view: its
// events stay with the view that took the beginning. A plain wheel over an item the item lets pass.
TEST_F(FlexViewScrollingTest, AGestureCrossingIntoAnItemScrollsTheView) {
    flex->insets.left = 20;
    flex->updateLayout(false);
    fillAndShow();
    auto first = flex->items[0];
    int itemWheels = 0;
    first->MouseWheel = [&](int, int, int, int) {
        ++itemWheels;
        return false;
    };
    const QPoint margin(kFlexLeft + 5, kFlexTop + 50);
    const QPoint overItem(kFlexLeft + first->Left() + 50, kFlexTop + first->Top() + 50);
    wheel(Qt::ScrollBegin, 0, margin);
    wheel(Qt::ScrollUpdate, -12, overItem);
    wheel(Qt::ScrollUpdate, -12, overItem);
    EXPECT_EQ(itemWheels, 0);
    EXPECT_DOUBLE_EQ(flex->scrollPosition(), 24);
    endGesture(overItem);
    EXPECT_EQ(itemWheels, 0);
    wheel(Qt::NoScrollPhase, -1, overItem, false);
    EXPECT_EQ(itemWheels, 1);
    EXPECT_EQ(flex->scrollPosition(), 25);
}

// The last header that has reached the pin line sticks there; the one it replaces goes back to its
// place; headerChanged comes before scrollchanged.
TEST_F(FlexViewScrollingTest, HeadersPinInOrder) {
    auto first = header("h1", 20);
    flex->append(first);
    for (int index = 0; index < 6; ++index)
        flex->append(item("a" + std::to_string(index), 400, 100));
    auto second = header("h2", 20);
    flex->append(second);
    for (int index = 0; index < 6; ++index)
        flex->append(item("b" + std::to_string(index), 400, 100));
    showAndLayOut();
    const int pin = flex->clipView()->Top() + int(flex->insets.top);
    ASSERT_EQ(first->topOffset, 0);
    ASSERT_EQ(second->topOffset, 620);
    const int slack = int(flex->contentPositionY()) - pin;
    struct Step {
        double position;
        std::vector<std::string> events;
        rendo::Ref<VqFlexViewItem> pinned;
    };
    const Step steps[] = {
        { double(slack - 1), { "scrollchanged" }, nullptr },
        { double(slack), { "headerChanged Nil h1", "scrollchanged" }, first },
        { 300, { "scrollchanged" }, first },
        { double(slack + 619), { "scrollchanged" }, first },
        { double(slack + 620), { "headerChanged h1 h2", "scrollchanged" }, second },
        { 0, { "headerChanged h2 Nil", "scrollchanged" }, nullptr },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.position);
        log.clear();
        flex->setScrollPosition(step.position);
        EXPECT_EQ(log, step.events);
        EXPECT_EQ(flex->currentHeader, step.pinned);
        const int documentTop = flex->documentView()->Top();
        for (const auto& one : { first, second })
            EXPECT_EQ(one->Top(), one == step.pinned ? pin : documentTop + int(one->topOffset));
    }
}

} // namespace
} // namespace kivo::test
