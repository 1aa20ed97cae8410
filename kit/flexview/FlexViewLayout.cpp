// VqFlexView: layout requests, the layout pass, row justification and the item operations.

#include "kit/animation/VqControlAnimator.h"
#include "kit/flexview/VqFlexView.h"
#include "kit/native/NSScroller.h"
#include "kit/util/InterfaceSettings.h"
#include "kit/util/PlaneGeometry.h"
#include "kit/util/TemporaryValue.h"
#include "kit/util/ViewHelpers.h"
#include "platform/objc/LeanVector.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/ui/PlacementStamp.h"

#include <algorithm>
#include <string>

namespace {

void requireFlexItem(const rendo::Ref<VqFlexViewItem>& item) {
    if (!item)
        throw rendo::NilObjectException("A flex view cannot take a Nil item.");
}

void requireFlexIndex(std::int64_t index, std::int64_t last) {
    if (index < 0 || index > last)
        throw rendo::OutOfBoundsException("Index " + std::to_string(index) + " lies outside 0 to " +
                                          std::to_string(last) + ".");
}

// The last index holding `item`, searching from the end; -1 when none does.
std::int64_t lastIndexOf(const std::vector<rendo::Ref<VqFlexViewItem>>& items, const VqFlexViewItem* item) {
    for (auto index = std::int64_t(items.size()); index-- > 0;)
        if (items[std::size_t(index)].get() == item)
            return index;
    return -1;
}

} // namespace

void VqFlexView::updateLayout(bool animate) {
    requestPass(animate);
    // The scroller spans the content area inside the insets.
    const int scrollerHeight = int(Height() - (insets.top + insets.bottom));
    if (m_vScrollbar->Height() != scrollerHeight)
        m_vScrollbar->setHeight(scrollerHeight);
    if (m_vScrollbar->Top() != int(insets.top))
        m_vScrollbar->setTop(int(insets.top));
}

// Any number of requests before the next pass cost one; an animated one wins.
void VqFlexView::requestPass(bool animate) {
    m_awaitingLayoutUpdate = std::max<std::int64_t>(m_awaitingLayoutUpdate, animate ? 2 : 1);
    setNeedsLayout();
    Invalidate(m_clipView->Left(), m_clipView->Top(), 3, 3, false);
}

void VqFlexView::updateLayoutInternal(bool animate) {
    m_awaitingLayoutUpdate = 0;
    // Items are drawn from the next placement of the widgets on, where this pass puts them.
    rendo::setEmbeddedAwaitLayout(*m_documentView, false);
    const double clipWidth = m_clipView->Width();
    m_contentRect = ContentRect {
        insets.left + contentPadding.left,
        insets.top + contentPadding.top,
        clipWidth - (insets.left + insets.right + contentPadding.left + contentPadding.right),
        m_clipView->Height() - (contentPadding.bottom + insets.bottom + insets.top + contentPadding.top),
    };
    m_documentView->setLeft(documentLeftAtScroll());
    const int available =
        int(clipWidth - (insets.left + contentPadding.left + insets.right + contentPadding.right));
    m_documentView->setWidth(available);
    auto self = weak_from_this();
    onUpdateLayout();
    if (self.expired())
        return;
    rendo::Ref<VqControlAnimator> animator;
    if (animate && KIVO::animationUse(rendo::App())) {
        animator = VqControlAnimator::currentAnimator();
        for (const auto& item : items)
            animator->registerView(rendo::Ref<rendo::ContainerControl>(item), 0);
    }
    if (items.empty()) {
        m_widestItem = 0;
        setContentHeight(m_contentRect->height);
        syncScrollerRange();
        return;
    }
    const double height = flowItems();
    // An item wider than the content area widens the document, which scrolls sideways to reach it.
    if (m_widestItem > available)
        m_documentView->setWidth(m_widestItem);
    bringHeadersToFront();
    for (const auto& header : m_headers)
        header->topOffset = header->Top() - m_documentView->Top();
    if (animator)
        animator->setCompletionHandler(VqControlAnimator::completionHandlerDelegate::WeakBind(
            std::static_pointer_cast<VqFlexView>(shared_from_this()), &VqFlexView::animationCallBack));
    else
        resizeDocumentView(int(height));
    setContentHeight(height);
    // The area may have changed while the height did not (a resize): the range follows it too.
    syncScrollerRange();
    m_contentPositionY = m_clipView->Top() + m_contentRect->top + alignmentOffset();
    const int top = int(m_contentPositionY - m_scrollPosition);
    if (m_documentView->Top() != top)
        m_documentView->setTop(top);
    headerStep();
}

// A pinned header draws above the items that scroll under it, the later headers among them: a header
// that stops less than its height below the pin line would show through it (at the end of the range
// the last one may stop there for good).
void VqFlexView::bringHeadersToFront() {
    for (const auto& header : m_headers)
        if (header != currentHeader)
            bringToFront(*header);
    if (currentHeader)
        bringToFront(*currentHeader);
}

// Re-adding a view to its superview puts it in front.
void VqFlexView::bringToFront(const VqFlexViewItem& item) {
    id view = item.nativeView();
    objc_retain(view);
    objc::send<void>(view, "removeFromSuperviewWithoutNeedingDisplay"_sel);
    objc::send<void>(m_documentView->nativeView(), "addSubview:"_sel, view);
    objc_autorelease(view);
}

// documentView is unflipped: a new height would move every item through autoresizing, to keep its
// distance from the top. Its bounds keep their top edge instead, so no item moves (the items are
// top-locked: autoresizing would have kept them where they stay).
void VqFlexView::resizeDocumentView(int height) {
    id view = m_documentView->nativeView();
    const NSRect bounds = objc::send<NSRect>(view, "bounds"_sel);
    const BOOL resizes = objc::send<BOOL>(view, "autoresizesSubviews"_sel);
    objc::send<void>(view, "setAutoresizesSubviews:"_sel, BOOL(NO));
    m_documentView->setHeight(height);
    objc::send<void>(view, "setAutoresizesSubviews:"_sel, resizes);
    const double resized = objc::send<NSRect>(view, "bounds"_sel).size.height;
    if (resized != bounds.size.height)
        objc::send<void>(view, "setBoundsOrigin:"_sel,
                         NSMakePoint(bounds.origin.x, NSMaxY(bounds) - resized));
}

// Rows close when the next item does not fit or is a header; hidden items keep their places and
// take no space. Every step truncates, as the positions are whole points. Collects the headers,
// hidden ones too.
double VqFlexView::flowItems() {
    const int documentTop = m_documentView->Top();
    const int available = m_documentView->Width();
    m_documentLeft = m_documentView->Left();
    int x = 0;
    int rowTop = 0;
    double widthSum = 0;
    double rowHeight = 0;
    m_widestItem = 0;
    m_row.clear();
    m_headers.clear();
    // Thousands of items outgrow the processor's caches: each is asked for ahead of its turn, its
    // fields first, its view once they have arrived.
    constexpr std::size_t kFieldsAhead = 16;
    constexpr std::size_t kViewAhead = 8;
    const std::size_t count = items.size();
    for (std::size_t index = 0; index < count; ++index) {
        if (index + kFieldsAhead < count)
            items[index + kFieldsAhead]->prefetchForFlow();
        if (index + kViewAhead < count)
            items[index + kViewAhead]->prefetchView();
        const auto& item = items[index];
        const bool header = item->isHeaderRow();
        if (header)
            m_headers.push_back(item);
        if (!item->Visible())
            continue;
        const int width = item->Width();
        m_widestItem = std::max(m_widestItem, width);
        if ((available < width + x || header) && !m_row.empty()) {
            updateRowSpacing(m_row, widthSum, available, 0);
            m_row.clear();
            rowTop = int(rowTop + rowHeight + cellSpacingVertical);
            x = 0;
            widthSum = 0;
            rowHeight = 0;
        }
        x = int(width + x + cellSpacingHorizontal);
        widthSum += width;
        rowHeight = std::max(rowHeight, double(item->Height()));
        m_row.push_back({ item.get(), width, documentTop + rowTop });
    }
    // The last row measures against the unrounded content width.
    if (!m_row.empty())
        updateRowSpacing(m_row, widthSum, m_contentRect->width, 0);
    return rowTop + rowHeight;
}

// Places each item of the row at its Left and its row's top; `startX` and the results count from
// documentView's Left.
void VqFlexView::updateRowSpacing(const std::vector<RowEntry>& row, double totalWidth, double availableWidth,
                                  double startX) {
    const double k = double(row.size()) - 1;
    const double s = cellSpacingHorizontal;
    // A row wider than the content area has no free space to share: it starts at the left edge, as
    // a start left of it would be cut off where no scrolling reaches.
    const double free = std::max(availableWidth - totalWidth, 0.0);
    if (m_justifyContent == VqFlexViewJustifyValue::spaceAround) {
        const double slot = (availableWidth - k * s) / (k + 1);
        double x = startX;
        for (const RowEntry& entry : row) {
            const double margin = std::max(slot - entry.width, 0.0);
            entry.item->moveTo(int(m_documentLeft + x + margin / 2), entry.top);
            x += slot + s;
        }
        return;
    }
    double gap = s;
    double x = startX;
    switch (m_justifyContent) {
    case VqFlexViewJustifyValue::flexEnd:
        x += std::max(free - k * s, 0.0);
        break;
    case VqFlexViewJustifyValue::center:
        x += std::max(free - k * s, 0.0) / 2;
        break;
    case VqFlexViewJustifyValue::spaceBetween:
        gap = k > 0 ? free / k : 0;
        break;
    case VqFlexViewJustifyValue::spaceEvenly:
        gap = (free + contentPadding.left + contentPadding.right) / (k + 2);
        // Too little free space to share the padding too: the spaces share the free space alone, so
        // the first item does not start left of the content.
        if (gap < contentPadding.left)
            gap = free / (k + 2);
        else
            x -= contentPadding.left;
        x += gap;
        break;
    default:
        break;
    }
    gap = std::max(gap, 0.0);
    for (const RowEntry& entry : row) {
        entry.item->moveTo(int(m_documentLeft + x), entry.top);
        x += entry.width + gap;
    }
}

// Content shorter than the view sits at the top, bottom or middle of the content area. It is
// measured by the height just laid out, as an animated pass resizes documentView only at its end.
double VqFlexView::alignmentOffset() const {
    const double spare = m_contentRect->height - m_contentHeight;
    if (spare <= 0)
        return 0;
    switch (m_alignContent) {
    case VqFlexViewAlignContentValue::flexEnd:
        return spare;
    case VqFlexViewAlignContentValue::center:
        return std::max(spare / 2, 0.0);
    default:
        return 0;
    }
}

void VqFlexView::setJustifyContent(VqFlexViewJustifyValue value) {
    m_justifyContent = value;
    updateLayout(false);
}

void VqFlexView::setAlignContent(VqFlexViewAlignContentValue value) {
    m_alignContent = value;
    updateLayout(false);
}

// Embedded at documentView's top left, where it waits for the pass that places it; a header
// stretches with documentView's width.
void VqFlexView::embedItem(const rendo::Ref<VqFlexViewItem>& item, int width, int height) {
    rendo::setEmbeddedAwaitLayout(*m_documentView, true);
    item->EmbedWithin(m_documentView, 0, 0, width, height);
    const bool header = item->isHeaderRow();
    if (!item->LockLeft())
        item->setLockLeft(true);
    if (header)
        item->setWidth(m_documentView->Width());
    if (item->LockRight() != header)
        item->setLockRight(header);
    if (item->LockBottom())
        item->setLockBottom(false);
    if (!item->LockTop())
        item->setLockTop(true);
    objc::send<void>(item->nativeView(), "setWantsLayer:"_sel, BOOL(YES));
}

void VqFlexView::append(const rendo::Ref<VqFlexViewItem>& item) {
    requireFlexItem(item);
    objc::reserveOneMore(items);
    items.push_back(item);
    auto self = weak_from_this();
    onItemAdded(item);
    if (self.expired())
        return;
    embedItem(item, item->Width(), item->Height());
    requestPass(false);
}

void VqFlexView::insert(std::int64_t index, const rendo::Ref<VqFlexViewItem>& item) {
    requireFlexIndex(index, std::int64_t(items.size()));
    requireFlexItem(item);
    objc::reserveOneMore(items);
    items.insert(items.begin() + index, item);
    auto self = weak_from_this();
    onItemAdded(item);
    if (self.expired())
        return;
    embedItem(item, -1, -1);
    updateLayout(false);
}

void VqFlexView::remove(const rendo::Ref<VqFlexViewItem>& item, bool animate) {
    requireFlexItem(item);
    if (lastIndexOf(items, item.get()) < 0)
        return;
    KIVO::showPoofAtCentre(*item);
    auto self = weak_from_this();
    onItemRemoved(item);
    if (self.expired())
        return;
    item->close();
    if (const auto index = lastIndexOf(items, item.get()); index >= 0)
        items.erase(items.begin() + index);
    // A closed item is no header to pin, even before the next pass rebuilds the list.
    std::erase(m_headers, item);
    if (currentHeader == item)
        currentHeader = nullptr;
    updateLayout(animate);
}

void VqFlexView::deleteAllItems() {
    auto self = weak_from_this();
    for (auto index = items.size(); index-- > 0;) {
        const auto item = items[index];
        onItemRemoved(item);
        if (self.expired())
            return;
        item->close();
    }
    items.clear();
    // As in remove: no closed item stays a header a scroll could pin before the next pass.
    m_headers.clear();
    currentHeader = nullptr;
    {
        KIVO::TemporaryValue hold(m_updating, true);
        m_vScrollbar->setValue(0);
    }
    m_scrollPosition = 0;
    updateLayout(false);
}

void VqFlexView::itemMove(const rendo::Ref<VqFlexViewItem>& item, std::int64_t newIndex, bool animate) {
    const std::int64_t from = lastIndexOf(items, item.get());
    if (from < 0 || from == newIndex)
        return;
    requireFlexIndex(newIndex, std::int64_t(items.size()) - 1);
    items.erase(items.begin() + from);
    items.insert(items.begin() + newIndex, item);
    auto self = weak_from_this();
    updateLayoutInternal(animate);
    if (self.expired())
        return;
    onItemOrderChanged();
}

std::int64_t VqFlexView::itemIndex(const rendo::Ref<VqFlexViewItem>& item) const {
    return lastIndexOf(items, item.get());
}

// Ties keep the lower index; hidden items count.
std::int64_t VqFlexView::indexFromXY(int x, int y, const rendo::Ref<VqFlexViewItem>& ignore) const {
    double best = 1000000;
    std::int64_t result = 0;
    for (std::size_t index = 0; index < items.size(); ++index) {
        const auto& item = items[index];
        if (item == ignore)
            continue;
        const double distance =
            KIVO::pointDistance(x, y, item->Left() + item->Width() / 2.0, item->Top() + item->Height() / 2.0);
        if (distance < best) {
            best = distance;
            result = std::int64_t(index);
        }
    }
    return result;
}
