// VqSourceList: opening, the size modes, the selection shown by the scroll view's highlight, and
// clicks.

#include "kit/lists/VqSourceList.h"

#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "kit/native/VqScrollView.h"
#include "kit/util/ViewHelpers.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/ui/ContextualClick.h"

namespace {

constexpr double kWideIconLeft = 18;
constexpr double kInsetIconShift = 4;
constexpr int kBaseOffset = 6;
constexpr int kLargeBaseOffsetGrowth = 4;
constexpr double kAppStoreTextSize = 18;
constexpr double kInsetLargeTextSize = 15;

struct RowMetrics {
    int rowHeight;
    int iconSize;
};

// Indexed by the size in force (Medium, Small, Large, App Store): Wide, then Inset.
constexpr RowMetrics kWideMetrics[] = { { 26, 18 }, { 22, 16 }, { 32, 24 }, { 42, 26 } };
constexpr RowMetrics kInsetMetrics[] = { { 28, 20 }, { 24, 16 }, { 32, 24 }, { 42, 26 } };

double fontSize(const char* selector) {
    return objc::send<double>(reinterpret_cast<id>(AppKit::NSFontClass()), sel_registerName(selector));
}

} // namespace

void VqSourceList::onOpen() {
    setHasBorder(false);
    setTransparent(true);
    setUseFocusRing(false);
    setColumnCount(1);
    setHasHeading(false);
    setColumnWidths("");
    dRect.origin.x = kWideIconLeft;
    if (!selectionColorActive) {
        selectionColorActive = AppKit::NSColor_selectedContentBackgroundColor();
        selectionColorInActive = AppKit::NSColor_unemphasizedSelectedContentBackgroundColor();
    }
    setSize(msize);
    vqNotificationCenter::listen(std::dynamic_pointer_cast<vqNotificationListener>(shared_from_this()),
                                 { "VqApplicationUseFullColorIconsInsteadOfGrey" });
    auto self = weak_from_this();
    ListBoxForScrollView::onOpen();
    if (!self.expired())
        updateIcons();
}

VqSourceList::listsizeValues VqSourceList::resolvedSize(listsizeValues size) const {
    if (size != listsizeValues::System)
        return size;
    const auto mode = objc::send<NSInteger>(Foundation::NSUserDefaultsStandard(), "integerForKey:"_sel,
                                            Foundation::NSString("NSTableViewDefaultSizeMode"));
    switch (mode) {
    case 0:
    case 2:
        return listsizeValues::Medium;
    case 1:
        return listsizeValues::Small;
    case 3:
        return listsizeValues::Large;
    default:
        return listsizeValues::System;
    }
}

void VqSourceList::setSize(listsizeValues size) {
    msize = size;
    const listsizeValues e = resolvedSize(size);
    meffectiveSize = e;
    double iconLeft = kWideIconLeft;
    int baseOffset = kBaseOffset;
    auto view = scrollview();
    const bool inset = view && view->effectiveSelectionStyle() == VqScrollView::selectionStyleValue::Inset;
    switch (e) {
    case listsizeValues::Small:
        setTextSize(fontSize("smallSystemFontSize"));
        break;
    case listsizeValues::Medium:
        setTextSize(fontSize("systemFontSize"));
        break;
    case listsizeValues::Large:
        setTextSize(fontSize("systemFontSize"));
        baseOffset += kLargeBaseOffsetGrowth;
        break;
    case listsizeValues::AppStore:
        setTextSize(kAppStoreTextSize);
        baseOffset += kLargeBaseOffsetGrowth;
        break;
    case listsizeValues::System:
        break;
    }
    if (inset)
        iconLeft += kInsetIconShift;
    if (e != listsizeValues::System) {
        const RowMetrics metrics = (inset ? kInsetMetrics : kWideMetrics)[std::size_t(e)];
        setDefaultRowHeight(metrics.rowHeight);
        dRect.size.width = metrics.iconSize;
        if (inset && e == listsizeValues::Large)
            setTextSize(kInsetLargeTextSize);
    }
    dRect.origin.x = iconLeft;
    textLeft = int(iconLeft + dRect.size.width + baseOffset - kBaseOffset);
    dRect.size.height = dRect.size.width;
    iconOffset = int((DefaultRowHeight() - dRect.size.width) / 2);
    updateSelection();
    auto self = weak_from_this();
    onLayoutChanged();
    if (!self.expired())
        updateHeight(false);
}

void VqSourceList::onScrollViewSet() {
    if (auto view = scrollview())
        view->selectionRect()->setHeight(RowHeight());
    setSize(msize);
}

void VqSourceList::onChange() {
    updateSelection();
    ListBoxForScrollView::onChange();
}

bool VqSourceList::isRowSelectable(std::int64_t row) const {
    const auto record = storedAttributes(row);
    return !record || !record->unselectable;
}

bool VqSourceList::onMouseDown(int x, int y) {
    if (rendo::IsContextualClick())
        return false;
    const std::int64_t row = RowFromXY(x, y);
    if (row >= 0 && !isRowSelectable(row))
        return true;
    auto self = weak_from_this();
    setListIndex(row < 0 ? -1 : row);
    if (!self.expired())
        updateSelection();
    return true;
}

void VqSourceList::updateSelection() {
    auto view = scrollview();
    if (!view) {
        drawRowSelection = true;
        KIVO::invalidateRow(std::static_pointer_cast<rendo::Listbox>(shared_from_this()), ListIndex());
        return;
    }
    const auto& highlight = view->selectionRect();
    highlight->setVisible(ListIndex() >= 0);
    highlight->setHeight(RowHeight());
    drawRowSelection = false;
    if (ListIndex() < 0)
        return;
    view->selectionRectMoveTo(double(ListIndex() * RowHeight() + (HasHeading() ? HeaderHeight() : 0)));
    InvalidateCell(ListIndex(), 0);
}

void VqSourceList::setHighlightRowID(std::int64_t row) {
    if (!isOpen() || row == mhighlightRowID)
        return;
    if (mhighlightRowID != -1)
        InvalidateCell(mhighlightRowID, 0);
    mhighlightRowID = row;
    if (row != -1)
        InvalidateCell(row, 0);
}

void VqSourceList::setVibrantLabels(bool vibrant) {
    mvibrantLabels = vibrant;
    Invalidate(true);
}
