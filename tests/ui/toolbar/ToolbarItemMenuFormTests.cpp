// A toolbar item's overflow-menu entry, and segmented controls as toolbar views.

#include "tests/ui/AppKitTest.h"

namespace kivo::test {

namespace {

using ToolbarItemMenuFormTest = AppKitTest;

// A new item, owned by the caller.
id newItem(const char* identifier, const char* label) {
    id item = objc::send<id>(objc::send<id>(classNamed("NSToolbarItem"), "alloc"_sel),
                             "initWithItemIdentifier:"_sel, ns(identifier));
    objc::send<void>(item, "setLabel:"_sel, ns(label));
    return item;
}

TEST_F(ToolbarItemMenuFormTest, TheMenuFormIsTitledWithTheLabelAndKeepsItsState) {
    id item = newItem("Mode", "View Mode");
    id entry = objc::send<id>(item, "menuFormRepresentation"_sel);
    ASSERT_NE(entry, nil);
    EXPECT_EQ(objc::send<id>(item, "menuFormRepresentation"_sel), entry);
    EXPECT_EQ(text(objc::send<id>(entry, "title"_sel)), "View Mode");
    EXPECT_FALSE(objc::send<BOOL>(entry, "isHidden"_sel));
    objc::send<void>(entry, "setHidden:"_sel, YES);
    EXPECT_TRUE(objc::send<BOOL>(entry, "isHidden"_sel));
    // Kept by someone else after the item goes, the entry refuses messages instead of answering stale state.
    objc_retain(entry);
    objc_release(item);
    EXPECT_THROW(objc::send<BOOL>(entry, "isHidden"_sel), objc::Exception);
    objc_release(entry);
}

TEST_F(ToolbarItemMenuFormTest, SegmentedControlsKeepTheirSegments) {
    id control = objc::send<id>(objc::send<id>(classNamed("NSSegmentedControl"), "alloc"_sel),
                                "initWithFrame:"_sel, NSMakeRect(0, 0, 100, 22));
    EXPECT_TRUE(objc::send<BOOL>(control, "isKindOfClass:"_sel, objc_getClass("NSView")));
    objc::send<void>(control, "setSegmentCount:"_sel, NSInteger(2));
    objc::send<void>(control, "setLabel:forSegment:"_sel, ns("List"), NSInteger(1));
    objc::send<void>(control, "setSelectedSegment:"_sel, NSInteger(1));
    EXPECT_EQ(objc::send<NSInteger>(control, "segmentCount"_sel), 2);
    EXPECT_EQ(text(objc::send<id>(control, "labelForSegment:"_sel, NSInteger(1))), "List");
    EXPECT_EQ(objc::send<NSInteger>(control, "selectedSegment"_sel), 1);
    EXPECT_THROW(objc::send<void>(control, "setLabel:forSegment:"_sel, ns("x"), NSInteger(2)),
                 objc::Exception);
    // Fewer segments drop a selection that no longer exists.
    objc::send<void>(control, "setSegmentCount:"_sel, NSInteger(1));
    EXPECT_EQ(objc::send<NSInteger>(control, "selectedSegment"_sel), -1);
    objc_release(control);
}

} // namespace

} // namespace kivo::test
