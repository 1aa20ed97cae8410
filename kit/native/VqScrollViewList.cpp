// VqScrollView: what it does for a list document: it scrolls the list itself (the list's own
// scrolling stays off), links a ListBoxForScrollView back, and moves the selection with the keys.
//
// | key (code)  | condition                | ListIndex       | scrollToRect (y, animated)          | answer |
// |-------------|--------------------------|-----------------|-------------------------------------|--------|
// | Home (1)    | -                        | 0 (when a row)  | 0, yes                              | True   |
// | End (4)     | -                        | ListCount - 1   | list Height (below the last), yes   | True   |
// | Up (30)     | ListIndex > 0            | ListIndex - 1   | least that shows the new row, no    | True   |
// | Down (31)   | ListIndex < ListCount-1  | ListIndex + 1   | least that shows the new row, no    | True   |
// | otherwise   |                          | -               | -                                   | False  |
//
// The current row is redrawn first, for every key; the new one after the change.

#include "kit/native/ListBoxForScrollView.h"
#include "kit/native/VqScrollView.h"

#include "kit/util/ViewHelpers.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/system/System.h"

namespace {

constexpr char32_t kHomeKey = 1;
constexpr char32_t kEndKey = 4;
constexpr char32_t kUpKey = 30;
constexpr char32_t kDownKey = 31;

} // namespace

void VqScrollView::adoptListDocument(const rendo::Ref<rendo::RectControl>& document) {
    if (auto adapter = std::dynamic_pointer_cast<ListBoxForScrollView>(document))
        adapter->setScrollview(std::static_pointer_cast<VqScrollView>(shared_from_this()));
    if (auto list = std::dynamic_pointer_cast<rendo::Listbox>(document)) {
        list->setScrollPosition(0);
        list->setScrollBarVertical(false);
        m_vScrollbar->setPageStep(list->RowHeight());
        list->setBorder(false);
    }
}

void VqScrollView::resetListScroll(const rendo::Ref<rendo::RectControl>& control, bool horizontally) {
    if (auto list = std::dynamic_pointer_cast<rendo::Listbox>(control)) {
        if (list->ScrollPosition() > 0)
            list->setScrollPosition(0);
        if (horizontally)
            list->setScrollPositionX(0);
    }
}

void VqScrollView::noteListStyleChanged() {
    if (auto adapter = std::dynamic_pointer_cast<ListBoxForScrollView>(mDocument))
        adapter->scrollViewStyleChanged();
}

bool VqScrollView::captureKeyDownEvents() {
    if (registeredKeyEvents)
        return true;
    try {
        if (!mDocument)
            throw rendo::NilObjectException("VqScrollView.captureKeyDownEvents: there is no document.");
        rendo::AddHandler(mDocument->KeyDown,
                          [this, weak = std::weak_ptr<rendo::RectControl>(mDocument)](rendo::String key) {
                              return handleKeyDown(weak.lock(), key);
                          });
    } catch (const rendo::RuntimeException&) {
        rendo::System::DebugLog(
            "VqScrollView.captureKeyDownEvents keydown event already handled by the control.");
        return false;
    }
    registeredKeyEvents = true;
    return true;
}

bool VqScrollView::handleKeyDown(const rendo::Ref<rendo::RectControl>& control, const rendo::String& key) {
    auto list = std::dynamic_pointer_cast<rendo::Listbox>(control);
    if (!list)
        return false;
    KIVO::invalidateRow(list, list->ListIndex());
    const char32_t code = key.str().empty() ? 0 : char32_t(static_cast<unsigned char>(key.str()[0]));
    const double width = list->Width();
    const double rowHeight = list->RowHeight();
    auto select = [&](std::int64_t row) {
        list->setListIndex(row);
        KIVO::invalidateRow(list, list->ListIndex());
    };
    switch (code) {
    case kHomeKey:
        // An empty list has no row 0 to select; it still scrolls to its top.
        if (list->ListCount() > 0)
            select(0);
        scrollToRect(0, 0, width, rowHeight, true);
        return true;
    case kEndKey:
        select(list->ListCount() - 1);
        scrollToRect(0, list->Height(), width, rowHeight, true);
        return true;
    case kUpKey:
    case kDownKey: {
        // The next row a click could select: a source list's section headers are passed over.
        const std::int64_t row = list->selectableRowAfter(list->ListIndex(), code == kDownKey);
        if (row == list->ListIndex() || (code == kUpKey && list->ListIndex() <= 0))
            return false;
        select(row);
        // A source list scrolls by the least that shows the row: none while it is in sight.
        scrollSpanIntoSight(double(list->ListIndex()) * rowHeight, rowHeight);
        return true;
    }
    default:
        return false;
    }
}
