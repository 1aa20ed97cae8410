#include "tests/kit/stackview/StackViewTest.h"

#include "platform/cocoa/appkit/windows/Screens.h"
#include "platform/rendo/system/Timer.h"

#include <gtest/gtest.h>

namespace kivo::test {
namespace {

using StackViewRowsTest = StackViewTest;
using Kind = VqStackView::VqStackViewAnimationValue;

TEST_F(StackViewRowsTest, ArrivingRowsStartFromTheInsertAnimationsFrame) {
    struct Case {
        const char* name;
        Kind kind;
        bool animationOn;
        // Expected start, with W content's width.
        std::function<int(int)> left;
        int top;
    };
    const Case cases[] = {
        { "drop down", Kind::dropDown, true, [](int) { return 0; }, 40 - 30 },
        { "throw up", Kind::throwUp, true, [](int) { return 0; }, 400 },
        { "slide from the top", Kind::slideFromTop, true, [](int) { return 0; }, 40 - 30 },
        { "slide from the left", Kind::slideFromLeft, true, [](int w) { return -w; }, 40 },
        { "slide from the right", Kind::slideFromRight, true, [](int w) { return w; }, 40 },
        { "none", Kind::none, true, [](int) { return 0; }, 40 },
        { "animation off", Kind::slideFromLeft, false, [](int) { return 0; }, 40 },
    };
    stack->append(row("a", 40), false);
    showAndLayOut();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setAnimationOn(c.animationOn);
        stack->animationInsert = c.kind;
        auto arriving = row(c.name, 30);
        stack->append(arriving, true);
        EXPECT_EQ(arriving->Left(), c.left(stack->content()->Width()));
        EXPECT_EQ(arriving->Top(), c.top);
        EXPECT_EQ(arriving->Width(), stack->content()->Width());
        EXPECT_EQ(arriving->Height(), 30);
        stack->remove(arriving, true);
        setAnimationOn(false);
        layOut();
    }
}

// Insert embeds at the displaced row's top, raises itemAdded with updating off, and always asks for
// an animated pass; append raises it with updating on.
TEST_F(StackViewRowsTest, AppendAndInsertKeepTheListAndTellTheOwner) {
    setAnimationOn(true);
    stack->append(row("a", 20), false);
    stack->append(row("b", 30), false);
    showAndLayOut();
    auto c = row("c", 10);
    stack->insert(1, c, false);
    EXPECT_EQ(c->Top(), 20);
    EXPECT_EQ(c->Left(), 0);
    EXPECT_EQ(stack->awaitingLayoutUpdate(), 2);
    EXPECT_EQ(stack->lastIndex, 1);
    EXPECT_EQ(stack->count, 3);
    EXPECT_EQ(stack->itemIndex(c), 1);
    EXPECT_EQ(log,
              (std::vector<std::string> { "itemAdded a updating", "itemAdded b updating", "itemAdded c" }));
    stack->insert(3, row("d", 10), false);
    EXPECT_EQ(stack->lastIndex, 3);
    EXPECT_THROW(stack->insert(5, row("e", 10), false), rendo::OutOfBoundsException);
    EXPECT_THROW(stack->insert(-1, row("e", 10), false), rendo::OutOfBoundsException);
    EXPECT_THROW(stack->item(4), rendo::OutOfBoundsException);
    EXPECT_EQ(stack->count, 4);
    EXPECT_EQ(stack->itemIndex(row("foreign", 10)), -1);
}

// A failed append used to leave the row stored, so every later pass raised on it.
TEST_F(StackViewRowsTest, AFailedAppendLeavesTheViewAsItWas) {
    stack->append(row("a", 20), false);
    showAndLayOut();
    EXPECT_THROW(stack->append(nullptr, false), rendo::NilObjectException);
    auto failing = row("failing", 20);
    failing->Open = [] { throw rendo::RuntimeException("the row cannot open"); };
    EXPECT_THROW(stack->append(failing, false), rendo::RuntimeException);
    auto alsoFailing = row("also failing", 20);
    alsoFailing->Open = [] { throw rendo::RuntimeException("the row cannot open"); };
    EXPECT_THROW(stack->insert(0, alsoFailing, false), rendo::RuntimeException);
    EXPECT_EQ(stack->items.size(), 1U);
    EXPECT_EQ(stack->count, 1);
    EXPECT_FALSE(stack->updating);
    EXPECT_NE(failing->Window().get(), static_cast<rendo::ControlParent*>(stack.get()));
    stack->append(row("b", 30), false);
    layOut();
    EXPECT_EQ(tops(), (std::vector<int> { 0, 20 }));
}

TEST_F(StackViewRowsTest, RemovalTellsTheOwnerAndClosesTheRow) {
    const auto b = appendRows({ { "a", 20 }, { "b", 30 }, { "c", 40 } })[1];
    showAndLayOut();
    bool closed = false;
    b->Close = [&] { closed = true; };
    log.clear();
    stack->remove(b, true);
    stack->remove(b, true);
    EXPECT_TRUE(closed);
    EXPECT_EQ(log, std::vector<std::string> { "itemRemoved b" });
    EXPECT_EQ(stack->count, 2);
    layOut();
    EXPECT_EQ(tops(), (std::vector<int> { 0, 20 }));
    EXPECT_TRUE(cocoa::shownAnimationEffects().empty());
}

// A deferred removal that deleteAllItems overtakes finds nothing; rows go bottom first.
TEST_F(StackViewRowsTest, DeleteAllItemsOvertakesAPendingRemoval) {
    const auto b = appendRows({ { "a", 20 }, { "b", 30 }, { "c", 40 } })[1];
    showAndLayOut();
    stack->setScrollPosition(5);
    log.clear();
    stack->remove(b, false);
    EXPECT_EQ(stack->count, 3);
    stack->deleteAllItems();
    bool later = false;
    rendo::Timer::CallLater(20, [&] { later = true; });
    ASSERT_TRUE(runUntil([&] { return later; }));
    EXPECT_EQ(log, (std::vector<std::string> { "itemRemoved c", "itemRemoved b", "itemRemoved a" }));
    EXPECT_EQ(stack->count, 0);
    EXPECT_EQ(stack->scrollPosition(), 0);
    EXPECT_FALSE(stack->updating);
}

TEST_F(StackViewRowsTest, ADeferredRemovalRunsAfterTheCallersHandler) {
    auto a = row("a", 20);
    stack->append(a, false);
    showAndLayOut();
    stack->remove(a, false);
    EXPECT_EQ(stack->itemIndex(a), 0);
    ASSERT_TRUE(runUntil([&] { return stack->count == 0; }));
    EXPECT_TRUE(a->isClosed());
}

// With animation on, the row vanishes in a poof over its centre, in screen coordinates.
TEST_F(StackViewRowsTest, RemovalShowsThePoofOverTheRow) {
    auto a = row("a", 20);
    auto b = row("b", 30);
    stack->append(a, false);
    stack->append(b, false);
    showAndLayOut();
    setAnimationOn(true);
    const int width = b->Width();
    stack->remove(b, true);
    const auto effects = cocoa::shownAnimationEffects();
    ASSERT_EQ(effects.size(), 1U);
    EXPECT_EQ(effects[0].effect, NSAnimationEffectPoof);
    EXPECT_EQ(effects[0].size.width, 0);
    EXPECT_TRUE(effects[0].inWindow);
    const NSPoint expected = cocoa::toScreenPoint(
        QPointF(window->Left() + kStackLeft + width / 2.0, window->Top() + kStackTop + 20 + 15));
    EXPECT_DOUBLE_EQ(effects[0].centerLocation.x, expected.x);
    EXPECT_DOUBLE_EQ(effects[0].centerLocation.y, expected.y);
}

TEST_F(StackViewRowsTest, MoveReordersAndChecksTheIndexFirst) {
    const auto rows = appendRows({ { "a", 10 }, { "b", 10 }, { "c", 10 }, { "d", 10 } });
    showAndLayOut();
    auto order = [&] {
        std::string names;
        for (const auto& item : stack->items)
            names += nameOf(item);
        return names;
    };
    stack->move(rows[0], 2, false);
    EXPECT_EQ(order(), "bcad");
    layOut();
    stack->move(rows[3], 3, true);
    EXPECT_EQ(stack->awaitingLayoutUpdate(), 0);
    EXPECT_THROW(stack->move(rows[3], 4, false), rendo::OutOfBoundsException);
    EXPECT_EQ(order(), "bcad");
    stack->move(rows[3], 0, false);
    EXPECT_EQ(order(), "dbca");
    stack->move(row("foreign", 10), 0, false);
    EXPECT_EQ(stack->count, 4);
}

} // namespace
} // namespace kivo::test
