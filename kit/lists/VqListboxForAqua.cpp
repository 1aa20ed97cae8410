// VqListboxForAqua: its properties, opening and closing, row tags, pointer and focus tracking, the
// disclosure triangle and row expansion. Backgrounds and scroll bars are in
// VqListboxForAquaBackgrounds.cpp, cell painting in VqListboxForAquaPainting.cpp, row controls in
// VqListboxForAquaRowControls.cpp.

#include "kit/lists/VqListboxForAqua.h"

#include "bridge/appkit/AppKitViews.h"
#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/FoundationText.h"
#include "bridge/core/OSVersionFlags.h"
#include "bridge/support/ObjCValues.h"
#include "kit/native/NSScroller.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Pair.h"
#include "platform/rendo/core/WeakRef.h"
#include "platform/rendo/ui/Window.h"

namespace {

constexpr int kInsetColumnOffset = 14;

// A stored colour: the old one autoreleased, the new one retained.
void replaceColour(id& field, id colour) {
    if (field)
        objc_autorelease(field);
    field = colour ? objc_retain(colour) : nil;
}

// The NSColor of a Color value; nil for Nil or any other value.
id colourOf(const rendo::Variant& value) {
    return !value.IsNull() && value.Type() == rendo::Variant::Kind::Color ? KIVO::NSColor(value.ColorValue())
                                                                          : nil;
}

} // namespace

VqListboxForAqua::VqListboxForAqua() {
    Close.keep();
    CellBackgroundPaint.keep();
    DisclosureWidgetPaint.keep();
}

VqListboxForAqua::~VqListboxForAqua() {
    releaseBackground();
    replaceColour(mbackgroundNSColor, nil);
    replaceColour(mSelectionNSColor, nil);
}

void VqListboxForAqua::setBackgroundStyle(backgroundStyleValues style) {
    mBackgroundStyle = style;
    if (backgroundNSBox) {
        id fill = style == backgroundStyleValues::Alternating ? alternatingColour(0)
                  : style == backgroundStyleValues::Single    ? mbackgroundNSColor
                                                              : nil;
        objc::send<void>(backgroundNSBox, "setFillColor:"_sel, fill);
    }
    restyled(false);
}

void VqListboxForAqua::setScrollbarStyle(ScrollerStyle style) {
    mScrollbarStyle = style;
    if (const auto flags = KIVO::NSScroller::flagsOfStyle(style)) {
        mOverlaysContent = flags->overlaysContent;
        drawScrollbarTrack = flags->drawsTrack;
    }
    restyled(true);
}

// What every style change ends with: the owner told, the rows rebuilt and redrawn (the view's layer
// too after a scroller change), the scroll bars flashed.
void VqListboxForAqua::restyled(bool updateLayer) {
    auto self = weak_from_this();
    onStyleChanged();
    if (self.expired())
        return;
    backgroundRebuild();
    Invalidate();
    if (updateLayer) {
        objc::send<void>(nativeView(), "setNeedsDisplay:"_sel, YES);
        objc::send<void>(nativeView(), "updateLayer"_sel);
    }
    scrollbarsFlash();
}

void VqListboxForAqua::visibleChanged(bool visible) {
    if (backgroundNSBox)
        objc::send<void>(backgroundNSBox, "setHidden:"_sel, BOOL(!visible));
}

void VqListboxForAqua::didSetScrollPositionByCode() {
    scrollbarsFlash();
}

void VqListboxForAqua::setBackgroundColor(const rendo::Variant& color) {
    mbackgroundColor = color;
    id colour = colourOf(color);
    replaceColour(mbackgroundNSColor, colour ? colour : alternatingColour(0));
    if (backgroundNSBox && mBackgroundStyle == backgroundStyleValues::Single)
        objc::send<void>(backgroundNSBox, "setFillColor:"_sel, mbackgroundNSColor);
    Invalidate();
}

void VqListboxForAqua::resolveEffectiveRowStyle() {
    mEffectiveRowStyle = mrowStyle;
    if (mrowStyle == rowStyleValues::Automatic)
        mEffectiveRowStyle =
            KIVO::operatingSystemisAtLeastBigSur ? rowStyleValues::Inset : rowStyleValues::Wide;
}

// Inset rows move column 0's text in, unless the rows expand: then the triangle moves instead.
void VqListboxForAqua::applyColumnOffset() {
    const bool indent = mEffectiveRowStyle == rowStyleValues::Inset && !allowExpandableRows();
    setColumnAlignmentOffsetAt(0, indent ? kInsetColumnOffset : 0);
}

void VqListboxForAqua::setRowStyle(rowStyleValues style) {
    mrowStyle = style;
    resolveEffectiveRowStyle();
    applyColumnOffset();
    backgroundRebuild();
    Invalidate();
}

void VqListboxForAqua::setSelectionColor(const rendo::Variant& color) {
    mselectionColor = color;
    id colour = colourOf(color);
    replaceColour(mSelectionNSColor, colour ? colour : AppKit::NSColor_selectedContentBackgroundColor());
    Invalidate();
}

void VqListboxForAqua::setHasBorder(bool border) {
    setBorder(border);
    backgroundRebuild();
}

void VqListboxForAqua::allowExpandableRowsChanged() {
    setRowStyle(rowStyle());
}

rendo::Variant VqListboxForAqua::outerTag(std::int64_t row) const {
    const rendo::Variant tag = Listbox::RowTagAt(row);
    return tag.IsNull() ? rendo::Variant() : rendo::Cast<rendo::Pair>(tag)->Left();
}

rendo::Variant VqListboxForAqua::RowTagAt(std::int64_t row) const {
    return outerTag(row);
}

// Every write stores a new Pair, keeping the row's control.
void VqListboxForAqua::setRowTagAt(std::int64_t row, const rendo::Variant& tag) {
    const rendo::Variant stored = Listbox::RowTagAt(row);
    const rendo::Variant right =
        stored.IsNull() ? rendo::Variant() : rendo::Cast<rendo::Pair>(stored)->Right();
    Listbox::setRowTagAt(row, rendo::New<rendo::Pair>(tag, right));
}

rendo::Variant VqListboxForAqua::RowTag(std::int64_t row) const {
    return RowTagAt(row);
}

void VqListboxForAqua::setRowTag(std::int64_t row, const rendo::Variant& tag) {
    setRowTagAt(row, tag);
}

std::vector<id> VqListboxForAqua::scrollerViews() const {
    std::vector<id> scrollers;
    id subviews = objc::send<id>(nativeView(), "subviews"_sel);
    const NSUInteger count = objc::send<NSUInteger>(subviews, "count"_sel);
    for (NSUInteger index = 0; index < count; ++index) {
        id subview = objc::send<id>(subviews, "objectAtIndex:"_sel, index);
        if (Foundation::textOf(objc::send<id>(subview, "className"_sel)) == "RDOScroller")
            scrollers.push_back(subview);
    }
    return scrollers;
}

void VqListboxForAqua::onOpen() {
    if (!KIVO::operatingSystemisAtLeastMojave) {
        id window = objc::toId(TrueWindow()->Handle());
        objc::send<void>(objc::send<id>(window, "contentView"_sel), "setWantsLayer:"_sel, YES);
    }
    objc::send<void>(nativeView(), "setWantsLayer:"_sel, YES);
    setTransparent(true);
    if (!KIVO::NSScroller::hacked)
        KIVO::NSScroller::hack();
    for (id scroller : scrollerViews())
        KIVO::NSScroller::notificationMapAdd(objc::toInteger(scroller), shared_from_this());
    auto self = weak_from_this();
    setScrollbarStyle(mScrollbarStyle);
    if (self.expired())
        return;
    scrollbarsHide();
    setAllowAutoHideScrollbars(false);
    replaceColour(mbackgroundNSColor, alternatingColour(0));
    backgroundNSBox = AppKit::NSBox_create(
        Foundation::NSMakeRect(0, 0, 10, 10), 0,
        mBackgroundStyle == backgroundStyleValues::Transparent ? nil : mbackgroundNSColor);
    if (backgroundNSBox)
        objc::send<void>(backgroundNSBox, "setContentViewMargins:"_sel, Foundation::NSMakeSize(0, 0));
    resolveEffectiveRowStyle();
    replaceColour(mSelectionNSColor, AppKit::NSColor_selectedContentBackgroundColor());
    applyColumnOffset();
    Listbox::onOpen();
}

// Also takes the background box, and the row boxes in it, out of the window: the list owns them, and
// a box left behind would go on colouring the window where the list was.
void VqListboxForAqua::onClose() {
    KIVO::NSScroller::notificationMapRemove(rendo::New<rendo::WeakRef>(shared_from_this()));
    delayedAnimator.cancel();
    replaceColour(mbackgroundNSColor, nil);
    replaceColour(mSelectionNSColor, nil);
    releaseBackground();
}

void VqListboxForAqua::releaseBackground() {
    for (id& box : rowBackground) {
        if (!box)
            continue;
        objc::send<void>(box, "removeFromSuperview"_sel);
        objc_release(box);
        box = nil;
    }
    rowBackground.clear();
    rowBackgroundCount = 0;
    if (!backgroundNSBox)
        return;
    objc::send<void>(backgroundNSBox, "removeFromSuperview"_sel);
    objc_release(backgroundNSBox);
    backgroundNSBox = nil;
}

void VqListboxForAqua::onMouseEnter() {
    delayedAnimator.cancel();
    Listbox::onMouseEnter();
}

void VqListboxForAqua::onMouseMove(int x, int y) {
    auto self = weak_from_this();
    Listbox::onMouseMove(x, y);
    if (self.expired())
        return;
    const std::int64_t row = rowAtPoint(x, y);
    if (row == mlastMouseRow)
        return;
    if (mlastMouseRow >= 0)
        onMouseExitedRow(mlastMouseRow);
    if (self.expired())
        return;
    mlastMouseRow = row;
    onMouseEnteredRow(row);
}

void VqListboxForAqua::onMouseExit() {
    scrollbarsHide();
    auto self = weak_from_this();
    Listbox::onMouseExit();
    if (self.expired() || mlastMouseRow == -1)
        return;
    const std::int64_t left = mlastMouseRow;
    onMouseExitedRow(left);
    if (!self.expired())
        mlastMouseRow = -1;
}

void VqListboxForAqua::onGotFocus() {
    mhasFocus = true;
    backgroundUpdateSelection();
    Listbox::onGotFocus();
}

void VqListboxForAqua::onLostFocus() {
    mhasFocus = false;
    backgroundUpdateSelection();
    Listbox::onLostFocus();
}

// Inset rows draw the triangle 10 points further in; the list draws it.
bool VqListboxForAqua::onDisclosureWidgetPaint(rendo::Ref<rendo::Graphics>, std::int64_t, int& x, int&, int&,
                                               int&) {
    if (mEffectiveRowStyle == rowStyleValues::Inset)
        x += int(kInset);
    return false;
}

void VqListboxForAqua::onExpandRow(std::int64_t row) {
    auto self = weak_from_this();
    Listbox::onExpandRow(row);
    if (self.expired())
        return;
    for (auto entry = visibleControls.rbegin(); entry != visibleControls.rend(); ++entry)
        rendo::Cast<rendo::RectControl>((*entry)->Left())->setVisible(false);
    visibleControls.clear();
}
