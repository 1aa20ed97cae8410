#include "tests/kit/stackview/StackViewTest.h"

#include <gtest/gtest.h>

namespace kivo::test {
namespace {

using StackViewArrivalTest = StackViewTest;
using ArrivalKind = VqStackView::VqStackViewAnimationValue;

// Right after the call every control stands at its start (the scope puts the views back there) and
// glides to its place once the group plays.
TEST_F(StackViewArrivalTest, EveryKindStartsFromItsOwnPlaces) {
    AnimationClock clock;
    struct Case {
        const char* name;
        ArrivalKind kind;
        std::vector<int> rowTops;
        std::function<int(int contentWidth)> rowLeft;
        int preTop;
        int postTop;
    };
    const int pre = 300;
    const Case cases[] = {
        { "drop down", ArrivalKind::dropDown, { -20, -30, -40 }, [](int) { return 0; }, -pre, 0 },
        { "throw up", ArrivalKind::throwUp, { 380, 370, 360 }, [](int) { return 0; }, 400 - pre, 400 },
        { "slide from the top",
          ArrivalKind::slideFromTop,
          { -90, -70, -40 },
          [](int) { return 0; },
          -90 - pre,
          0 },
        { "slide from the left",
          ArrivalKind::slideFromLeft,
          { 0, 20, 50 },
          [](int w) { return -w; },
          -pre,
          90 },
        { "slide from the right",
          ArrivalKind::slideFromRight,
          { 0, 20, 50 },
          [](int w) { return w; },
          -pre,
          90 },
    };
    appendRows({ { "a", 20 }, { "b", 30 }, { "c", 40 } });
    showAndLayOut();
    setAnimationOn(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stack->animateAllRowsIn(c.kind);
        EXPECT_EQ(stack->animating, "VqStackView.animateAllRowsIn");
        EXPECT_EQ(tops(), c.rowTops);
        for (const auto& item : stack->items)
            EXPECT_EQ(item->Left(), c.rowLeft(stack->content()->Width()));
        EXPECT_EQ(stack->altRowFillerPre()->Top(), c.preTop);
        EXPECT_EQ(stack->altRowFillerPost()->Top(), c.postTop);
        ASSERT_TRUE(runUntil([&] {
            clock.advanceBy(50);
            return stack->animating.IsEmpty();
        }));
        EXPECT_EQ(tops(), (std::vector<int> { 0, 20, 50 }));
        EXPECT_EQ(stack->item(0)->Left(), 0);
        EXPECT_EQ(stack->altRowFillerPost()->Top(), 90);
    }
}

TEST_F(StackViewArrivalTest, NothingWithoutAnimationAndAPendingPassRunsFirst) {
    stack->append(row("a", 20), false);
    showAndLayOut();
    stack->append(row("b", 30), false);
    stack->animateAllRowsIn(ArrivalKind::dropDown);
    EXPECT_EQ(stack->awaitingLayoutUpdate(), 1);
    EXPECT_TRUE(stack->animating.IsEmpty());

    AnimationClock clock;
    setAnimationOn(true);
    stack->animateAllRowsIn(ArrivalKind::throwUp);
    EXPECT_EQ(stack->awaitingLayoutUpdate(), 0);
    EXPECT_EQ(tops(), (std::vector<int> { 380, 370 }));
    stack->animateAllRowsIn(ArrivalKind::none);
    EXPECT_EQ(stack->animating, "VqStackView.animateAllRowsIn");
    clock.advanceBy(1000);
}

} // namespace
} // namespace kivo::test
