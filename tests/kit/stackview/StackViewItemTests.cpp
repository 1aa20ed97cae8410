#include "tests/kit/stackview/StackViewTest.h"

#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/AppKitShared.h"

#include <gtest/gtest.h>

namespace kivo::test {
namespace {

using StackViewItemTest = StackViewTest;

id colorNamed(const char* name) {
    return objc::send<id>(AppKit::NSColorClass, std::string_view(name));
}

id subviewsOf(id view) {
    return objc::send<id>(view, "subviews"_sel);
}

TEST_F(StackViewItemTest, HeightRequestsRecordATarget) {
    auto a = row("a", 40);
    stack->append(a, false);
    showAndLayOut();
    a->setHeight(22.9, false);
    EXPECT_EQ(a->expandedHeight, 40);
    EXPECT_EQ(a->targetHeight, 22);
    EXPECT_EQ(a->Height(), 40);
    layOut();
    EXPECT_EQ(a->Height(), 22);
    a->setHeight(0, false);
    EXPECT_EQ(a->targetHeight, 40);
    layOut();
    // The current height leaves the target alone but still asks for a pass.
    a->setHeight(40, false);
    EXPECT_EQ(a->targetHeight, 0);
    EXPECT_EQ(stack->awaitingLayoutUpdate(), 1);
    // No request while the view changes many rows at once.
    layOut();
    stack->updating = true;
    a->setHeight(30, true);
    EXPECT_EQ(stack->awaitingLayoutUpdate(), 0);
    stack->updating = false;
}

TEST_F(StackViewItemTest, SelectionBoxFollowsItsTable) {
    auto a = row("a", 40);
    stack->append(a, false);
    showAndLayOut();
    EXPECT_EQ(a->NSHighlightHandle(), nil);
    a->setDrawDropRing(true);
    EXPECT_EQ(a->NSHighlightHandle(), nil);
    struct Case {
        const char* name;
        bool selected, highlighted, ring;
        double border, corner;
        const char* borderColor;
    };
    const Case cases[] = {
        { "selected", true, false, false, 0, 0, "keyboardFocusIndicatorColor" },
        { "selected with ring", true, false, true, 3, 0, "keyboardFocusIndicatorColor" },
        { "highlighted", false, true, false, 3, 8, nullptr },
        { "both", true, true, false, 3, 8, "highlightColor" },
    };
    id selectedColor = AppKit::NSColor_selectedContentBackgroundColor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        a->setDrawDropRing(c.ring);
        a->setHighlighted(c.highlighted);
        a->setSelected(c.selected);
        id box = a->NSHighlightHandle();
        ASSERT_NE(box, nil);
        EXPECT_FALSE(objc::send<BOOL>(box, "isHidden"_sel));
        EXPECT_EQ(objc::send<double>(box, "borderWidth"_sel), c.border);
        EXPECT_EQ(objc::send<double>(box, "cornerRadius"_sel), c.corner);
        EXPECT_TRUE(objc::send<BOOL>(objc::send<id>(box, "borderColor"_sel), "isEqual:"_sel,
                                     c.borderColor ? colorNamed(c.borderColor) : selectedColor));
        EXPECT_TRUE(objc::send<BOOL>(objc::send<id>(box, "fillColor"_sel), "isEqual:"_sel,
                                     c.selected ? selectedColor : colorNamed("clearColor")));
        EXPECT_EQ(objc::send<NSUInteger>(box, "autoresizingMask"_sel), 26U);
    }
    id box = a->NSHighlightHandle();
    a->setSelected(false);
    a->setHighlighted(false);
    EXPECT_EQ(a->NSHighlightHandle(), box);
    EXPECT_TRUE(objc::send<BOOL>(box, "isHidden"_sel));
}

// The background box lies below every subview, above it the selection box; a colour given again
// that the row alone holds is not freed on the way.
TEST_F(StackViewItemTest, BackgroundBoxFollowsTheColourShown) {
    auto a = row("a", 40);
    stack->setBackgroundStyle(VqStackView::VqStackViewStyleValue::transparent);
    stack->append(a, false);
    showAndLayOut();
    EXPECT_EQ(a->NSBackgroundHandle(), nil);
    id own = objc_retain(objc::send<id>(AppKit::NSColorClass, "colorWithCalibratedRed:green:blue:alpha:"_sel,
                                        0.5, 0.25, 0.0, 1.0));
    processEvents();
    a->background_setNSColor(own);
    objc_release(own);
    // Given again while the row alone holds it: the colour used to be freed before being kept.
    a->background_setNSColor(own);
    EXPECT_EQ(a->NSBackgroundHandle(), nil);
    a->setHasBackgroundColor(true);
    id box = a->NSBackgroundHandle();
    ASSERT_NE(box, nil);
    EXPECT_EQ(objc::send<id>(box, "fillColor"_sel), own);
    EXPECT_EQ(objc::send<id>(subviewsOf(a->nativeView()), "firstObject"_sel), box);
    a->setSelected(true);
    EXPECT_EQ(objc::send<id>(subviewsOf(a->nativeView()), "objectAtIndex:"_sel, NSUInteger(1)),
              a->NSHighlightHandle());
    a->background_setNSColor(nil);
    EXPECT_EQ(a->NSBackgroundHandle(), nil);
    a->setBackgroundColor(rendo::RGB(10, 20, 30));
    ASSERT_NE(a->NSBackgroundHandle(), nil);
    EXPECT_EQ(objc::send<id>(subviewsOf(a->nativeView()), "firstObject"_sel), a->NSBackgroundHandle());
}

TEST_F(StackViewItemTest, EventsOfTheRow) {
    auto a = row("a", 40);
    std::vector<std::string> events;
    a->Open = [&] { events.push_back("Open"); };
    a->embedded = [&] { events.push_back("embedded"); };
    a->indexChanged = [&] { events.push_back("indexChanged"); };
    a->Close = [&] { events.push_back("Close"); };
    a->updateColors = [&] { events.push_back("updateColors"); };
    EXPECT_FALSE(a->IsEventImplemented("Paint"));
    window->Show();
    stack->append(a, false);
    EXPECT_EQ(a->stackView(), stack);
    a->setRowIndex(0);
    a->setRowIndex(0);
    ASSERT_TRUE(runUntil([&] { return std::ranges::count(events, "updateColors") > 0; }));
    stack->remove(a, true);
    events.erase(std::remove(events.begin(), events.end(), "updateColors"), events.end());
    EXPECT_EQ(events,
              (std::vector<std::string> { "Open", "embedded", "indexChanged", "indexChanged", "Close" }));
    EXPECT_EQ(a->NSBackgroundHandle(), nil);
    EXPECT_EQ(a->stackView(), nullptr);
}

} // namespace
} // namespace kivo::test
