// A toolbar item's overflow-menu entry, and segmented controls as toolbar views.

#include "tests/ui/AppKitTest.h"

namespace kivo::test {

namespace {

using ToolbarItemMenuFormTest = AppKitTest;

// A new item, owned by the caller.
id newItem(const char* identifier, const char* label) {
    id item = objc::send<id>(objc::send<id>(classNamed("NSToolbarItem"), "alloc"),
                             "initWithItemIdentifier:", ns(identifier));
    objc::send<void>(item, "setLabel:", ns(label));
    return item;
}

TEST_F(ToolbarItemMenuFormTest, TheMenuFormIsTitledWithTheLabelAndKeepsItsState) {
    id item = newItem("Mode", "View Mode");
    id entry = objc::send<id>(item, "menuFormRepresentation");
    ASSERT_NE(entry, nil);
    EXPECT_EQ(objc::send<id>(item, "menuFormRepresentation"), entry);
    EXPECT_EQ(text(objc::send<id>(entry, "title")), "View Mode");
    EXPECT_FALSE(objc::send<BOOL>(entry, "isHidden"));
    objc::send<void>(entry, "setHidden:", YES);
    EXPECT_TRUE(objc::send<BOOL>(entry, "isHidden"));
    // Kept by someone else after the item goes, the entry refuses messages instead of answering stale state.
    objc_retain(entry);
    objc_release(item);
    EXPECT_THROW(objc::send<BOOL>(entry, "isHidden"), objc::Exception);
    objc_release(entry);
}

TEST_F(ToolbarItemMenuFormTest, SegmentedControlsKeepTheirSegments) {
    id control = objc::send<id>(objc::send<id>(classNamed("NSSegmentedControl"), "alloc"),
                                "initWithFrame:", NSMakeRect(0, 0, 100, 22));
    EXPECT_TRUE(objc::send<BOOL>(control, "isKindOfClass:", objc_getClass("NSView")));
    objc::send<void>(control, "setSegmentCount:", NSInteger(2));
    objc::send<void>(control, "setLabel:forSegment:", ns("List"), NSInteger(1));
    objc::send<void>(control, "setSelectedSegment:", NSInteger(1));
    EXPECT_EQ(objc::send<NSInteger>(control, "segmentCount"), 2);
    EXPECT_EQ(text(objc::send<id>(control, "labelForSegment:", NSInteger(1))), "List");
    EXPECT_EQ(objc::send<NSInteger>(control, "selectedSegment"), 1);
    EXPECT_THROW(objc::send<void>(control, "setLabel:forSegment:", ns("x"), NSInteger(2)), objc::Exception);
    // Fewer segments drop a selection that no longer exists.
    objc::send<void>(control, "setSegmentCount:", NSInteger(1));
    EXPECT_EQ(objc::send<NSInteger>(control, "selectedSegment"), -1);
    objc_release(control);
}

} // namespace

} // namespace kivo::test
