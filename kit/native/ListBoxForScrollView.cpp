#include "kit/native/ListBoxForScrollView.h"

#include "kit/native/VqScrollView.h"

ListBoxForScrollView::~ListBoxForScrollView() {
    if (maTimer)
        rendo::RemoveHandler(maTimer->Action);
}

rendo::Ref<VqScrollView> ListBoxForScrollView::scrollview() const {
    return mscrollview.lock();
}

void ListBoxForScrollView::setScrollview(const rendo::Ref<VqScrollView>& scrollview) {
    mscrollview = scrollview;
    onScrollViewSet();
}

void ListBoxForScrollView::AddFolder(const rendo::String& text) {
    Listbox::AddFolder(text);
    updateHeight(false);
}

void ListBoxForScrollView::AddRow(std::vector<rendo::String> cells) {
    Listbox::AddRow(std::move(cells));
    updateHeight(false);
}

void ListBoxForScrollView::InsertFolder(std::int64_t row, const rendo::String& text, std::int64_t indent) {
    Listbox::InsertFolder(row, text, indent);
    updateHeight(false);
}

void ListBoxForScrollView::InsertRow(std::int64_t row, const rendo::String& text, std::int64_t indent) {
    Listbox::InsertRow(row, text, indent);
    updateHeight(false);
}

void ListBoxForScrollView::RemoveRow(std::int64_t row) {
    Listbox::RemoveRow(row);
    updateHeight(false);
}

void ListBoxForScrollView::DeleteAllRows() {
    Listbox::DeleteAllRows();
    updateHeight(false);
}

void ListBoxForScrollView::updateHeight(bool immediately) {
    if (updateHeightDenied)
        return;
    if (immediately) {
        mUpdateHeight();
        return;
    }
    if (maTimer)
        return; // a burst of changes in one event makes one update
    maTimer = rendo::New<rendo::Timer>();
    maTimer->setPeriod(1);
    rendo::AddHandler(maTimer->Action,
                      [weak = std::weak_ptr<ListBoxForScrollView>(
                           std::static_pointer_cast<ListBoxForScrollView>(shared_from_this()))] {
                          if (auto self = weak.lock())
                              self->mUpdateHeight();
                      });
    maTimer->setRunMode(rendo::Timer::RunModes::Single);
    setNeedsLayout();
}

// The window's first paint comes before the timer when the rows were added as it opened: the update
// runs in the layout before the paint, so the list is not drawn at its old height and again.
void ListBoxForScrollView::layoutControls() {
    if (maTimer)
        mUpdateHeight();
}

void ListBoxForScrollView::releaseTimer() {
    if (!maTimer)
        return;
    maTimer->setRunMode(rendo::Timer::RunModes::Off);
    rendo::RemoveHandler(maTimer->Action);
    maTimer = nullptr;
}

// Denied, the update still lets its timer go, so later requests are not lost.
void ListBoxForScrollView::mUpdateHeight() {
    if (updateHeightDenied) {
        releaseTimer();
        return;
    }
    setHeight(int(ListCount() * RowHeight() + (HasHeading() ? HeaderHeight() : 0)));
    setScrollPosition(0);
    setScrollPositionX(0);
    if (auto view = scrollview())
        view->updateScrollBars();
    releaseTimer();
}

void ListBoxForScrollView::onExpandRow(std::int64_t row) {
    auto self = weak_from_this();
    Listbox::onExpandRow(row);
    if (!self.expired())
        updateHeight(false);
}

void ListBoxForScrollView::onCollapseRow(std::int64_t row) {
    auto self = weak_from_this();
    Listbox::onCollapseRow(row);
    if (!self.expired())
        updateHeight(false);
}

bool ListBoxForScrollView::onKeyDown(rendo::String key) {
    auto self = weak_from_this();
    if (Listbox::onKeyDown(key))
        return true;
    if (self.expired())
        return false;
    if (auto view = scrollview())
        return view->handleKeyDown(std::static_pointer_cast<rendo::RectControl>(shared_from_this()), key);
    return false;
}

void ListBoxForScrollView::onGotFocus() {
    if (auto view = scrollview())
        view->setDocumentFocused(true);
    Listbox::onGotFocus();
}

void ListBoxForScrollView::onLostFocus() {
    if (auto view = scrollview())
        view->setDocumentFocused(false);
    Listbox::onLostFocus();
}

void ListBoxForScrollView::scrollToRow(std::int64_t row) {
    auto view = scrollview();
    if (!view)
        return;
    auto r = rowAsRendoRect(row);
    view->scrollToRect(r->Left(), r->Top(), r->Width(), r->Height(), false);
}

rendo::Ref<rendo::Rect> ListBoxForScrollView::rowAsRendoRect(std::int64_t row) {
    const std::int64_t top = (row - ScrollPosition()) * RowHeight() + (HasHeading() ? HeaderHeight() : 0);
    return rendo::New<rendo::Rect>(0.0, double(top), double(Width()), double(RowHeight()));
}

Foundation::NSRect ListBoxForScrollView::rowAsNSRect(std::int64_t row) {
    auto r = rowAsRendoRect(row);
    return NSMakeRect(0.0, r->Top(), r->Width(), r->Height());
}

void ListBoxForScrollView::onClose() {
    releaseTimer();
    Listbox::onClose();
}
