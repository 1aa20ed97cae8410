#include "tests/kit/stackview/StackViewTest.h"

#include "bridge/core/AppKitAccessors.h"

#include <gtest/gtest.h>

namespace kivo::test {
namespace {

using StackViewBackgroundTest = StackViewTest;
using Style = VqStackView::VqStackViewStyleValue;

// Whether `color` is the system's alternating colour `index` (each read makes new colour objects).
bool isAlternatingColor(id color, NSUInteger index) {
    id expected =
        objc::send<id>(AppKit::NSColor_alternatingContentBackgroundColors(), "objectAtIndex:"_sel, index);
    return color && objc::send<BOOL>(color, "isEqual:"_sel, expected);
}

NSRect frameOf(id view) {
    return objc::send<NSRect>(view, "frame"_sel);
}

// Stripes below the last row continue the alternation: after an odd number of rows the first one
// starts at the filler's top edge, after an even number one stripe height below it.
TEST_F(StackViewBackgroundTest, LowerStripesContinueTheAlternation) {
    stack->defaultRowHeight = 20;
    struct Case {
        const char* name;
        int rows;
        double firstStripeFromTop;
    };
    const Case cases[] = { { "odd", 3, 0 }, { "even", 2, 20 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stack->deleteAllItems();
        for (int index = 0; index < c.rows; ++index)
            stack->append(row("r" + std::to_string(index), 20), false);
        showAndLayOut();
        EXPECT_EQ(stack->alternatingRowIndex(), c.rows);
        const double fillerHeight = 400 + 300;
        EXPECT_EQ(stack->altRowFillerPost()->Height(), fillerHeight);
        const auto& stripes = stack->rowbackgrounds();
        ASSERT_FALSE(stripes.empty());
        // Frames count from the filler's bottom, y up.
        EXPECT_EQ(frameOf(stripes[0]), NSMakeRect(0, fillerHeight - (c.firstStripeFromTop + 20),
                                                  stack->altRowFillerPost()->Width(), 20));
        EXPECT_EQ(frameOf(stripes[1]).origin.y, fillerHeight - (c.firstStripeFromTop + 60));
        EXPECT_EQ(stripes.size(), std::size_t((fillerHeight - c.firstStripeFromTop) / 40) + 1);
        EXPECT_EQ(objc::send<NSUInteger>(stripes[0], "autoresizingMask"_sel), 10U);
        for (int index = 0; index < c.rows; ++index)
            EXPECT_TRUE(
                isAlternatingColor(stack->item(index)->backgroundColorSystem(), NSUInteger(index % 2)));
    }
}

// A stripe height below 1 paints no stripes (a negative one used to loop for ever).
TEST_F(StackViewBackgroundTest, NoStripesBelowOnePoint) {
    for (std::int64_t height : { 0, -20 }) {
        stack->defaultRowHeight = height;
        stack->append(row("r" + std::to_string(height), 20), false);
        showAndLayOut();
        EXPECT_TRUE(stack->rowbackgrounds().empty());
    }
    // The upper filler holds its base box only.
    EXPECT_EQ(objc::send<NSUInteger>(objc::send<id>(stack->altRowFillerPre()->nativeView(), "subviews"_sel),
                                     "count"_sel),
              1U);
}

TEST_F(StackViewBackgroundTest, UpperStripesAreMadeOnceAtOpen) {
    stack->defaultRowHeight = 20;
    showAndLayOut();
    id subviews = objc::send<id>(stack->altRowFillerPre()->nativeView(), "subviews"_sel);
    // The base box, then stripes at 0, 40, ..., 280 from the bottom.
    ASSERT_EQ(objc::send<NSUInteger>(subviews, "count"_sel), 1U + 8U);
    EXPECT_EQ(frameOf(objc::send<id>(subviews, "objectAtIndex:"_sel, NSUInteger(1))).origin.y, 0);
    EXPECT_EQ(frameOf(objc::send<id>(subviews, "lastObject"_sel)).origin.y, 280);
}

TEST_F(StackViewBackgroundTest, StylesChooseTheColours) {
    auto a = row("a", 20);
    auto hidden = row("hidden", 20);
    auto b = row("b", 20);
    for (const auto& item : { a, hidden, b })
        stack->append(item, false);
    hidden->setVisible(false);
    showAndLayOut();
    EXPECT_TRUE(isAlternatingColor(b->backgroundColorSystem(), 1));
    EXPECT_EQ(hidden->backgroundColorSystem(), nil);
    ASSERT_NE(stack->contentBackground(), nil);

    stack->setBackgroundStyle(Style::normal);
    EXPECT_EQ(a->backgroundColorSystem(), nil);
    EXPECT_TRUE(isAlternatingColor(objc::send<id>(stack->contentBackground(), "fillColor"_sel), 0));
    EXPECT_FALSE(stack->altRowFillerPre()->Visible());
    EXPECT_FALSE(stack->altRowFillerPost()->Visible());
    // The box lies right below content in the stack view's view.
    id subviews = objc::send<id>(stack->nativeView(), "subviews"_sel);
    const NSUInteger contentAt =
        objc::send<NSUInteger>(subviews, "indexOfObject:"_sel, stack->content()->nativeView());
    EXPECT_EQ(objc::send<id>(subviews, "objectAtIndex:"_sel, contentAt - 1), stack->contentBackground());

    stack->setBackgroundStyle(Style::transparent);
    EXPECT_EQ(stack->contentBackground(), nil);

    stack->setBackgroundColor(rendo::RGB(200, 100, 50));
    EXPECT_EQ(stack->contentBackground(), nil);
    stack->setHasBackgroundColor(true);
    ASSERT_NE(stack->contentBackground(), nil);
    id own = objc::send<id>(stack->contentBackground(), "fillColor"_sel);
    stack->setBackgroundColor(rendo::RGB(10, 100, 50));
    EXPECT_NE(objc::send<id>(stack->contentBackground(), "fillColor"_sel), own);
    stack->background_setNSColor(nil);
    EXPECT_EQ(stack->contentBackground(), nil);

    stack->setBackgroundStyle(Style::alternatingRows);
    layOut();
    EXPECT_TRUE(stack->altRowFillerPre()->Visible());
}

} // namespace
} // namespace kivo::test
