// VqListboxForAqua: the row boxes behind the list and the fading scroll bars.

#include "kit/lists/VqListboxForAqua.h"

#include "bridge/appkit/AppKitViews.h"
#include "bridge/core/AppKitAccessors.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/system/System.h"

namespace {

// Room the legacy and hybrid scroll bars take beside inset rows.
constexpr double kBarRoomBesideInsetRows = 15;
constexpr double kInsetRadius = 6;
constexpr NSInteger kWidthSizable = 2;

} // namespace

// Slots 0 to N, N = H / R + 1, cover the background box; boxes are made only for empty slots and
// released when their slot goes, so a rebuild at the same height only moves and reshapes.
void VqListboxForAqua::backgroundRebuild() {
    if (!backgroundNSBox)
        return;
    rowBackgroundBoxSize = objc::send<Foundation::NSRect>(backgroundNSBox, "frame"_sel).size;
    const double boxHeight = rowBackgroundBoxSize.height;
    const double rowHeight = RowHeight();
    const auto last = std::int64_t(boxHeight / rowHeight + 1);
    const auto highest = std::int64_t(rowBackground.size()) - 1;
    if (last != highest) {
        for (std::int64_t slot = last; slot <= highest; ++slot) {
            id& box = rowBackground[std::size_t(slot)];
            objc::send<void>(box, "removeFromSuperviewWithoutNeedingDisplay"_sel);
            objc_release(box);
            box = nil;
        }
        rowBackground.resize(std::size_t(last + 1), nil);
        id fill = mBackgroundStyle == backgroundStyleValues::Transparent ? nil : alternatingColour(0);
        for (id& box : rowBackground) {
            if (box)
                continue;
            box = AppKit::NSBox_create(Foundation::NSMakeRect(0, 0, Width(), rowHeight), kWidthSizable, fill);
            objc::send<void>(backgroundNSBox, "addSubview:"_sel, box);
        }
    }
    const bool inset = mEffectiveRowStyle == rowStyleValues::Inset;
    const double x = inset ? kInset : 0;
    const double width =
        inset ? Width() - 2 * kInset - (mOverlaysContent ? 0 : kBarRoomBesideInsetRows) : Width();
    const double radius = inset ? kInsetRadius : 0;
    double y = objc::send<Foundation::NSRect>(backgroundNSBox, "frame"_sel).size.height - rowHeight;
    if (!hasBorder())
        y += 1;
    for (id box : rowBackground) {
        objc::send<void>(box, "setFrame:"_sel, Foundation::NSMakeRect(x, y, width, rowHeight));
        objc::send<void>(box, "setCornerRadius:"_sel, radius);
        y -= rowHeight;
    }
    rowBackgroundCount = std::int64_t(rowBackground.size());
}

void VqListboxForAqua::backgroundHide() {
    if (backgroundNSBox)
        objc::send<void>(backgroundNSBox, "setHidden:"_sel, YES);
}

void VqListboxForAqua::backgroundUpdateSelection() {
    for (std::int64_t row = 0; row < ListCount(); ++row)
        if (Selected(row))
            for (std::int64_t column = 0; column < ColumnCount(); ++column)
                InvalidateCell(row, column);
}

void VqListboxForAqua::scrollbarsFlash() {
    scrollbarsShow();
    scrollbarsHide();
}

void VqListboxForAqua::scrollbarsShow() {
    for (id scroller : scrollerViews())
        objc::send<void>(scroller, "setAlphaValue:"_sel, 1.0);
}

// Every call restarts the countdown; its handler holds the list weakly.
void VqListboxForAqua::scrollbarsHide() {
    if (!mOverlaysContent || !visible())
        return;
    delayedAnimator.restart([weak = std::weak_ptr<VqListboxForAqua>(
                                 std::static_pointer_cast<VqListboxForAqua>(shared_from_this()))] {
        if (auto self = weak.lock())
            self->animatorHideScrollbars();
    });
}

// With the button held the fade waits for the next round.
void VqListboxForAqua::animatorHideScrollbars() {
    if (rendo::System::MouseDown())
        return;
    if (mOverlaysContent && visible())
        for (id scroller : scrollerViews())
            objc::send<void>(objc::send<id>(scroller, "animator"_sel), "setAlphaValue:"_sel, 0.0);
    delayedAnimator.cancel();
}
