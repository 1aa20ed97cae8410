#include "tests/kit/stackview/StackViewTest.h"

#include "kit/native/NSScroller.h"
#include "platform/cocoa/appkit/views/NativeWidgets.h"
#include "tests/support/RenderWindow.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

namespace kivo::test {
namespace {

using StackViewLayoutTest = StackViewTest;

TEST_F(StackViewLayoutTest, RowsStackAtTheFirstPaintInOnePass) {
    stack->Open = [&] { appendRows({ { "a", 20 }, { "b", 30 }, { "c", 40 } }); };
    showAndLayOut();
    EXPECT_EQ(stack->passes, std::vector<bool> { false });
    EXPECT_EQ(tops(), (std::vector<int> { 0, 20, 50 }));
    for (const auto& item : stack->items) {
        EXPECT_EQ(item->Left(), 0);
        EXPECT_EQ(item->Width(), stack->content()->Width());
    }
    EXPECT_EQ(stack->contentHeight(), 90 + 20);
    EXPECT_EQ(stack->altRowFillerPost()->Top(), 90);
    EXPECT_EQ(stack->altRowFillerPre()->Top(), -stack->altRowFillerPre()->Height());
    // The rows lie in content, which lies in the stack view, away from the window's origin.
    id rowView = stack->item(1)->nativeView();
    const NSRect inContent =
        objc::send<NSRect>(rowView, "convertRect:toView:"_sel, objc::send<NSRect>(rowView, "bounds"_sel),
                           window->controlsView());
    const NSRect contentBounds = objc::send<NSRect>(window->controlsView(), "bounds"_sel);
    EXPECT_EQ(inContent.origin.x, kStackLeft);
    EXPECT_EQ(contentBounds.size.height - (inContent.origin.y + inContent.size.height), kStackTop + 20);
}

// A request made while the window is hidden waits until the window shows and paints again.
TEST_F(StackViewLayoutTest, HiddenWindowDefersThePass) {
    auto a = row("a", 20);
    stack->append(a, false);
    showAndLayOut();
    window->Hide();
    a->setHeight(50, false);
    EXPECT_EQ(a->targetHeight, 50);
    processEvents();
    EXPECT_EQ(stack->awaitingLayoutUpdate(), 1);
    EXPECT_EQ(stack->passes.size(), 1U);
    window->Show();
    layOut();
    EXPECT_EQ(stack->passes.size(), 2U);
    EXPECT_EQ(a->Height(), 50);
    EXPECT_EQ(a->targetHeight, 0);
    // Likewise while the stack view itself is hidden.
    stack->setVisible(false);
    a->setHeight(60, false);
    processEvents();
    EXPECT_EQ(stack->passes.size(), 2U);
    stack->setVisible(true);
    layOut();
    EXPECT_EQ(a->Height(), 60);
}

TEST_F(StackViewLayoutTest, RequestsOfOneEventGiveOnePassAnimatedWhenAnyAsked) {
    AnimationClock clock;
    setAnimationOn(true);
    const auto rows = appendRows({ { "a", 20 }, { "b", 30 }, { "c", 40 } });
    showAndLayOut();
    ASSERT_EQ(stack->passes, std::vector<bool> { false });
    rows[0]->setHeight(25, false);
    rows[1]->setHeight(35, true);
    rows[2]->setHeight(45, false);
    EXPECT_EQ(stack->awaitingLayoutUpdate(), 2);
    layOut();
    EXPECT_EQ(stack->passes, (std::vector<bool> { false, true }));
    // The group is named by the pass's source.
    EXPECT_EQ(stack->animating, "VqStackView.content.Paint");
    EXPECT_TRUE(runUntil([&] {
        clock.advanceBy(50);
        return stack->animating.IsEmpty();
    }));
    EXPECT_EQ(tops(), (std::vector<int> { 0, 25, 60 }));
}

// A pass while an animation plays says so and still runs.
TEST_F(StackViewLayoutTest, APassDuringAnAnimationLogsIt) {
    AnimationClock clock;
    setAnimationOn(true);
    auto a = row("a", 20);
    stack->append(a, false);
    showAndLayOut();
    a->setHeight(30, true);
    stack->updateLayout("VqStackViewItem.setHeight", true, true);
    ASSERT_EQ(stack->animating, "VqStackViewItem.setHeight");
    stack->updateLayout("VqStackView.test", true, false);
    const std::string line = std::to_string(stack->Handle()) +
                             " VqStackView.updateLayoutInternal \u26A0\uFE0F \"VqStackViewItem.setHeight\" "
                             "animation is in progress.";
    EXPECT_EQ(logLines().back(), line);
    EXPECT_EQ(stack->passes.size(), 3U);
    clock.advanceBy(1000);
}

TEST_F(StackViewLayoutTest, TemporarilyDisablingAnimationMakesThePendingPassPlain) {
    setAnimationOn(true);
    stack->temporarilyDisableAnimation();
    EXPECT_EQ(stack->awaitingLayoutUpdate(), 0);
    stack->Open = [&] {
        stack->append(row("a", 20), true);
        ASSERT_EQ(stack->awaitingLayoutUpdate(), 2);
        stack->temporarilyDisableAnimation();
    };
    showAndLayOut();
    EXPECT_EQ(stack->passes, std::vector<bool> { false });
    EXPECT_EQ(stack->item(0)->Left(), 0);
}

// A hidden row takes no space and keeps its pending height until it shows.
TEST_F(StackViewLayoutTest, HiddenRowsTakeNoSpace) {
    const auto rows = appendRows({ { "a", 20 }, { "b", 30 }, { "c", 40 } });
    const auto& b = rows[1];
    const auto& c = rows[2];
    showAndLayOut();
    b->setVisible(false);
    b->setHeight(60, false);
    layOut();
    EXPECT_EQ(c->Top(), 20);
    EXPECT_EQ(b->targetHeight, 60);
    b->setVisible(true);
    stack->updateLayout("VqStackView.test", true, false);
    EXPECT_EQ(b->Height(), 60);
    EXPECT_EQ(c->Top(), 80);
}

TEST_F(StackViewLayoutTest, EmptyViewPlacesTheLowerFillerAtTheTop) {
    showAndLayOut();
    stack->insets.top = 7;
    stack->updateLayout("VqStackView.test", true, false);
    EXPECT_EQ(stack->contentHeight(), 7 + 20);
    EXPECT_EQ(stack->altRowFillerPost()->Top(), 7);
}

// Headers whose natural top has reached the pin line pin there; only the last such header does.
TEST_F(StackViewLayoutTest, FloatingHeadersPinAtTheTop) {
    for (int index = 0; index < 10; ++index) {
        auto item = row("r" + std::to_string(index), 30);
        item->setIsFloatingHeader(index == 0 || index == 3);
        stack->append(item, false);
    }
    showAndLayOut();
    struct Case {
        const char* name;
        double scroll;
        int firstHeaderTop;
        int secondHeaderTop;
    };
    const Case cases[] = {
        { "not scrolled", 0, 0, 90 },
        { "first pinned, second below the line", 50, 0, 40 },
        { "both passed: the later one pins", 100, -100, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stack->setScrollPosition(c.scroll);
        EXPECT_EQ(stack->item(0)->Top(), c.firstHeaderTop);
        EXPECT_EQ(stack->item(3)->Top(), c.secondHeaderTop);
        EXPECT_EQ(stack->item(4)->Top(), int(120 - c.scroll));
    }
    // The pass puts headers in front of the rows that scroll under them.
    id subviews = objc::send<id>(stack->content()->nativeView(), "subviews"_sel);
    EXPECT_EQ(objc::send<id>(subviews, "lastObject"_sel), stack->item(3)->nativeView());
}

TEST_F(StackViewLayoutTest, BorderInsetsContentAndScroller) {
    showAndLayOut();
    auto scroller = stack->vScrollbar();
    const int scrollerWidth = scroller->Width();
    QWidget* widget = cocoa::widgetOfView(stack->nativeView());
    const QImage without = widget->grab().toImage();
    stack->setDrawsBorder(true);
    EXPECT_EQ(stack->content()->Left(), 1);
    EXPECT_EQ(stack->content()->Top(), 1);
    EXPECT_EQ(stack->content()->Height(), 398);
    EXPECT_EQ(scroller->Left(), 300 - scrollerWidth - 1);
    EXPECT_EQ(scroller->Top(), 1);
    EXPECT_EQ(scroller->Height(), 398);
    processEvents();
    const QImage with = widget->grab().toImage();
    EXPECT_NE(with.pixel(0, 200), without.pixel(0, 200));
    EXPECT_EQ(with.pixel(150, 0), with.pixel(0, 200));
    stack->setDrawsBorder(false);
    EXPECT_EQ(stack->content()->Left(), 0);
    EXPECT_EQ(stack->content()->Height(), 400);
    EXPECT_EQ(scroller->Left(), 300 - scrollerWidth);
}

TEST_F(StackViewLayoutTest, SelectingARowTellsTheOwnerEveryTime) {
    auto a = row("a", 20);
    stack->append(a, false);
    log.clear();
    a->setSelected(true);
    a->setSelected(true);
    a->setSelected(false);
    EXPECT_EQ(
        log, (std::vector<std::string> { "selectionChanged a", "selectionChanged a", "selectionChanged a" }));
}

} // namespace
} // namespace kivo::test
