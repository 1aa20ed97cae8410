// The item operations (append, insert, remove, deleteAllItems, itemMove, itemIndex, indexFromXY) and
// the item itself (selection, highlight ring, header flag).

#include "tests/kit/flexview/FlexViewTest.h"

#include "bridge/appkit/ThemeColors.h"
#include "kit/native/NSScroller.h"
#include "platform/cocoa/appkit/animation/AnimationEffects.h"
#include "platform/rendo/core/Exceptions.h"
#include "tests/support/RenderWindow.h"

#include <gtest/gtest.h>

namespace kivo::test {
namespace {

class FlexViewItemsTest : public FlexViewTest {
protected:
    FlexViewItemsTest() { cocoa::clearShownAnimationEffects(); }
};

// Items are embedded at documentView's top left with the view's locks; the owner hears of each.
TEST_F(FlexViewItemsTest, AppendAndInsertEmbedTheItems) {
    showAndLayOut();
    auto a = item("a", 100, 30);
    a->setLockLeft(false);
    a->setLockBottom(true);
    flex->append(a);
    EXPECT_EQ(a->Left(), flex->documentView()->Left());
    EXPECT_EQ(a->Top(), flex->documentView()->Top());
    EXPECT_EQ(a->flexView(), flex);
    EXPECT_TRUE(a->LockLeft() && a->LockTop());
    EXPECT_FALSE(a->LockRight() || a->LockBottom());
    EXPECT_TRUE(objc::send<BOOL>(a->nativeView(), "wantsLayer"_sel));
    auto first = header("first", 20);
    flex->insert(0, first);
    EXPECT_EQ(first->Width(), flex->documentView()->Width());
    EXPECT_TRUE(first->LockRight());
    EXPECT_EQ(log, std::vector<std::string>({ "itemAdded a", "itemAdded first" }));
    EXPECT_EQ(flex->itemIndex(first), 0);
    EXPECT_EQ(flex->itemIndex(a), 1);
    EXPECT_EQ(flex->itemIndex(item("stranger", 10, 10)), -1);
    EXPECT_THROW(flex->insert(3, item("far", 10, 10)), rendo::OutOfBoundsException);
    EXPECT_THROW(flex->insert(-1, item("before", 10, 10)), rendo::OutOfBoundsException);
    EXPECT_THROW(flex->append(nullptr), rendo::NilObjectException);
    EXPECT_EQ(flex->items.size(), 2U);
}

// Removing shows the poof at the item's centre on screen, tells the owner, closes the item and
// forgets it as a header, even before the next pass.
TEST_F(FlexViewItemsTest, RemoveClosesTheItemWithThePoof) {
    auto a = item("a", 100, 30);
    auto first = header("first", 20);
    flex->append(first);
    flex->append(a);
    showAndLayOut();
    // Scrolled past the padding, the header sticks.
    flex->setScrollPosition(10);
    ASSERT_EQ(flex->currentHeader, first);
    const auto centre = objc::send<NSPoint>(
        objc::toId(window->Handle()), "convertPointToScreen:"_sel,
        objc::send<NSPoint>(a->nativeView(), "convertPoint:toView:"_sel, NSMakePoint(50, 15), id(nil)));
    log.clear();
    flex->remove(a, false);
    ASSERT_EQ(cocoa::shownAnimationEffects().size(), 1U);
    EXPECT_EQ(cocoa::shownAnimationEffects()[0].effect, NSAnimationEffectPoof);
    EXPECT_EQ(cocoa::shownAnimationEffects()[0].centerLocation.x, centre.x);
    EXPECT_EQ(cocoa::shownAnimationEffects()[0].centerLocation.y, centre.y);
    EXPECT_EQ(log, std::vector<std::string>({ "itemRemoved a" }));
    EXPECT_TRUE(a->isClosed());
    flex->remove(first, false);
    EXPECT_EQ(flex->currentHeader, nullptr);
    EXPECT_TRUE(flex->headers().empty());
    EXPECT_TRUE(flex->items.empty());
    // A scroll before the next pass pins nothing that is gone.
    log.clear();
    flex->setScrollPosition(0);
    EXPECT_EQ(log, std::vector<std::string>({ "scrollchanged" }));
    flex->remove(a, false);
    EXPECT_EQ(cocoa::shownAnimationEffects().size(), 2U);
}

// Every item is told about and closed, last first, with no poof; the scroll position goes back to 0
// without moving anything.
TEST_F(FlexViewItemsTest, DeleteAllItemsClosesEveryItem) {
    auto items = appendItems({ { "a", 300 }, { "b", 300 }, { "c", 300 } }, 200);
    flex->append(header("h", 20));
    showAndLayOut();
    flex->vScrollbar()->setValue(50);
    EXPECT_EQ(flex->scrollPosition(), 50);
    log.clear();
    flex->deleteAllItems();
    EXPECT_EQ(log, std::vector<std::string>(
                       { "itemRemoved h", "itemRemoved c", "itemRemoved b", "itemRemoved a" }));
    EXPECT_TRUE(items[0]->isClosed());
    EXPECT_TRUE(flex->items.empty());
    EXPECT_TRUE(flex->headers().empty());
    EXPECT_EQ(flex->currentHeader, nullptr);
    EXPECT_EQ(flex->scrollPosition(), 0);
    EXPECT_EQ(flex->vScrollbar()->value(), 0);
    EXPECT_FALSE(flex->updating());
    EXPECT_TRUE(cocoa::shownAnimationEffects().empty());
}

// A move lays out at once and tells the owner; a move to the same place or of a stranger does nothing.
TEST_F(FlexViewItemsTest, ItemMoveLaysOutAtOnce) {
    auto items = appendItems({ { "a", 80 }, { "b", 80 }, { "c", 80 } }, 30);
    showAndLayOut();
    log.clear();
    flex->itemMove(items[1], 1, false);
    flex->itemMove(item("stranger", 10, 10), 0, false);
    EXPECT_TRUE(log.empty());
    flex->itemMove(items[2], 0, false);
    EXPECT_EQ(log, std::vector<std::string>({ "updateLayout", "itemOrderChanged" }));
    EXPECT_EQ(lefts({ items[2], items[0], items[1] }), std::vector<int>({ 0, 80, 160 }));
    EXPECT_THROW(flex->itemMove(items[0], 3, false), rendo::OutOfBoundsException);
}

// The nearest centre wins; ties keep the lower index; hidden items count; none gives 0.
TEST_F(FlexViewItemsTest, IndexFromXYFindsTheNearestCentre) {
    EXPECT_EQ(flex->indexFromXY(10, 10, nullptr), 0);
    auto items = appendItems({ { "a", 80 }, { "b", 80 }, { "c", 80 } }, 30);
    showAndLayOut();
    const int y = items[0]->Top() + 15;
    const int left = items[0]->Left();
    items[2]->setVisible(false);
    struct Case {
        const char* name;
        int x;
        rendo::Ref<VqFlexViewItem> ignore;
        std::int64_t expected;
    };
    const Case cases[] = {
        { "over the second", left + 120, nullptr, 1 },
        { "between the first two: the lower", left + 80, nullptr, 0 },
        { "over the hidden third", left + 200, nullptr, 2 },
        { "the second ignored, between the others", left + 120, items[1], 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(flex->indexFromXY(c.x, y, c.ignore), c.expected);
    }
    flex->deleteAllItems();
    auto only = item("only", 10, 10);
    flex->append(only);
    EXPECT_EQ(flex->indexFromXY(500, 500, only), 0);
}

// A new selection raises the item's event, then the flex view's; the same value does nothing.
TEST_F(FlexViewItemsTest, SelectionReachesTheFlexView) {
    auto a = item("a", 100, 30);
    a->selectionChanged = [&](bool value) {
        log.push_back(std::string("item selectionChanged ") + (value ? "true" : "false"));
    };
    a->setSelected(true);
    EXPECT_EQ(log, std::vector<std::string>({ "item selectionChanged true" }));
    flex->append(a);
    log.clear();
    a->setSelected(true);
    EXPECT_TRUE(log.empty());
    a->setSelected(false);
    EXPECT_EQ(log, std::vector<std::string>({ "item selectionChanged false", "selectionChanged" }));
}

// The header flag gives an embedded item the document's left and width at once; the rows change
// only at the next pass. Outside a flex view it only stores the flag.
TEST_F(FlexViewItemsTest, TheHeaderFlagStretchesAtOnce) {
    auto items = appendItems({ { "a", 100 }, { "b", 100 } }, 30);
    showAndLayOut();
    items[1]->setIsHeaderRow(true);
    EXPECT_EQ(items[1]->Left(), flex->documentView()->Left());
    EXPECT_EQ(items[1]->Width(), flex->documentView()->Width());
    EXPECT_TRUE(items[1]->LockRight());
    EXPECT_EQ(items[1]->Top(), items[0]->Top());
    EXPECT_EQ(flex->awaitingLayoutUpdate(), 0);
    items[1]->setIsHeaderRow(false);
    EXPECT_FALSE(items[1]->LockRight());
    auto loose = item("loose", 100, 30);
    loose->setLockRight(true);
    flex->updateHeader(loose);
    EXPECT_FALSE(loose->LockRight());
    EXPECT_EQ(loose->Width(), 100);
}

// The accent ring lies 1 point inside the item, 2 points wide, over what the item painted.
TEST_F(FlexViewItemsTest, TheHighlightRingIsDrawnOverThePainting) {
    flex->setBackgroundStyle(VqFlexView::VqFlexViewStyleValue::Transparent);
    auto a = item("a", 100, 60);
    flex->append(a);
    showAndLayOut();
    a->setHighlighted(true);
    const QImage image = renderWindow(window);
    const QPoint origin = QPoint(kFlexLeft + a->Left(), kFlexTop + a->Top() + 28);
    const QColor accent(macOSThemeColors::controlAccentColor.Red(),
                        macOSThemeColors::controlAccentColor.Green(),
                        macOSThemeColors::controlAccentColor.Blue());
    EXPECT_EQ(image.pixelColor(origin + QPoint(50, 1)), accent);
    EXPECT_EQ(image.pixelColor(origin + QPoint(50, 2)), accent);
    EXPECT_EQ(image.pixelColor(origin + QPoint(50, 0)), QColor(70, 120, 200));
    EXPECT_EQ(image.pixelColor(origin + QPoint(50, 30)), QColor(70, 120, 200));
}

} // namespace
} // namespace kivo::test
