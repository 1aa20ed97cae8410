// VqListboxForAqua: the cell background painting that keeps the native boxes behind the list, colours
// the row boxes, places the row controls and notices scrolling.
//
// Per cell, in order: erase; at the top-left visible cell, put the background box in place; colour
// the row's box; cellBackgroundPainta; place the row's control; at the top-left visible cell again,
// report a scroll. The handler answers True, so the list draws no background of its own.

#include "kit/lists/VqListboxForAqua.h"

#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/core/OSVersionFlags.h"
#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Pair.h"
#include "platform/rendo/graphics/Graphics.h"

namespace {

constexpr NSInteger kBelow = -1;

} // namespace

id VqListboxForAqua::alternatingColour(NSUInteger index) {
    return objc::send<id>(AppKit::NSColor_alternatingContentBackgroundColors(), "objectAtIndex:"_sel, index);
}

bool VqListboxForAqua::onCellBackgroundPaint(rendo::Ref<rendo::Graphics> g, std::int64_t row,
                                             std::int64_t column) {
    const bool firstCell = column == ScrollPositionX() && row == scrollPosition();
    eraseCell(g, row, column);
    if (firstCell)
        placeBackgroundBox();
    colourRowBox(row);
    auto self = weak_from_this();
    if (cellBackgroundPainta.isImplemented())
        onCellBackgroundPainta(g, row, column);
    if (self.expired())
        return true;
    if (row < ListCount())
        if (auto entry = rowControlEntry(row))
            rowControlUpdateLocation(row, entry->control, entry->alignment);
    if (firstCell && scrollPosition() != lastScrollPosition)
        reportScrolling();
    return true;
}

// Before 10.14 the cell is filled with the clear colour in the list view's own (upward) coordinates.
void VqListboxForAqua::eraseCell(const rendo::Ref<rendo::Graphics>& g, std::int64_t row,
                                 std::int64_t column) {
    if (KIVO::operatingSystemisAtLeastMojave) {
        g->ClearRectangle(0, 0, g->Width(), g->Height());
        return;
    }
    const double border = hasBorder() ? 1 : 0;
    double x = border;
    for (std::int64_t before = 0; before < column; ++before)
        x += Column(before)->WidthActual();
    const double width = g->Width();
    const double height = g->Height();
    const double top =
        double(row - scrollPosition()) * height + (HasHeader() ? HeaderHeight() - 1 : 0) + border;
    const double y = Height() - (top + height);
    objc::send<void>(objc::send<id>(reinterpret_cast<id>(AppKit::NSColorClass), "clearColor"_sel), "set"_sel);
    NSRectFill(Foundation::NSMakeRect(x, y, width, height));
}

// The box lies right behind the list, as large as its rows' area; its rows are rebuilt when that
// changes size.
void VqListboxForAqua::placeBackgroundBox() {
    if (!backgroundNSBox)
        return;
    if (objc::send<BOOL>(backgroundNSBox, "isHidden"_sel))
        objc::send<void>(backgroundNSBox, "setHidden:"_sel, NO);
    id list = nativeView();
    id superview = objc::send<id>(list, "superview"_sel);
    if (objc::send<id>(backgroundNSBox, "superview"_sel) != superview) {
        objc::send<void>(backgroundNSBox, "removeFromSuperview"_sel);
        objc::send<void>(superview, "addSubview:positioned:relativeTo:"_sel, backgroundNSBox, kBelow, list);
        objc::send<void>(backgroundNSBox, "setAutoresizingMask:"_sel,
                         objc::send<NSUInteger>(list, "autoresizingMask"_sel));
    }
    const Foundation::NSRect listFrame = objc::send<Foundation::NSRect>(list, "frame"_sel);
    const Foundation::NSRect boxFrame = objc::send<Foundation::NSRect>(backgroundNSBox, "frame"_sel);
    const double height = double(std::int64_t(listFrame.size.height - (HasHeader() ? HeaderHeight() : 1)));
    if (boxFrame.origin.x != listFrame.origin.x || boxFrame.origin.y != listFrame.origin.y ||
        boxFrame.size.width != listFrame.size.width || boxFrame.size.height != height)
        objc::send<void>(
            backgroundNSBox, "setFrame:"_sel,
            Foundation::NSMakeRect(listFrame.origin.x, listFrame.origin.y, listFrame.size.width, height));
    // The box follows the list's resizing by itself, so its frame can be right while the row boxes
    // still fill its old size: they are laid out again for any new size.
    if (rowBackgroundCount == 0 || rowBackgroundBoxSize.width != listFrame.size.width ||
        rowBackgroundBoxSize.height != height)
        backgroundRebuild();
}

// At most one setFillColor: per cell. Rows past the last take the background style's colour; the
// alternating colours follow the absolute row, so a row keeps its colour while the list scrolls.
void VqListboxForAqua::colourRowBox(std::int64_t row) {
    const std::int64_t slot = row - scrollPosition();
    if (slot < 0 || slot >= rowBackgroundCount)
        return;
    id colour = nil;
    if (row < ListCount() && Selected(row)) {
        colour = Active() && Enabled() && mhasFocus
                     ? mSelectionNSColor
                     : AppKit::NSColor_unemphasizedSelectedContentBackgroundColor();
    } else if (mBackgroundStyle == backgroundStyleValues::Alternating) {
        colour = alternatingColour(NSUInteger(row % 2));
    } else if (mBackgroundStyle == backgroundStyleValues::Single) {
        colour = mbackgroundNSColor;
    }
    objc::send<void>(rowBackground[std::size_t(slot)], "setFillColor:"_sel, colour);
}

// Once per pass after the first visible row changed: flash, tell the owner, hide the controls whose
// rows left the view.
void VqListboxForAqua::reportScrolling() {
    if (mOverlaysContent)
        scrollbarsFlash();
    lastScrollPosition = scrollPosition();
    auto self = weak_from_this();
    onScrollChanged();
    if (!self.expired())
        hideRowControlsOutOfSight();
}
