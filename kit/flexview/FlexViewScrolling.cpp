// VqFlexView: the scroll position and content height, wheel and touchpad scrolling with elastic
// over-scroll and the bounce back, and the sticky header.

#include "kit/animation/VqControlAnimator.h"
#include "kit/flexview/VqFlexView.h"
#include "kit/native/NSScroller.h"
#include "kit/util/ScrollEvents.h"

#include <algorithm>

void VqFlexView::setScrollPosition(double position) {
    if (position == m_scrollPosition)
        return;
    m_scrollPosition = position;
    if (!m_contentRect)
        return;
    const int top = int(m_contentPositionY - position);
    if (m_documentView->Top() != top)
        m_documentView->setTop(top);
    auto self = weak_from_this();
    headerStep();
    if (self.expired())
        return;
    onScrollchanged();
}

// A lower end pulls the stored position in; documentView follows at the next pass.
void VqFlexView::setContentHeight(double height) {
    if (height == m_contentHeight)
        return;
    m_contentHeight = height;
    if (!m_contentRect)
        return;
    syncScrollerRange();
    m_scrollPosition = std::min(m_scrollPosition, verticalRange());
}

std::int64_t VqFlexView::scrollingLineStep() const {
    return m_vScrollbar->LineStep();
}

void VqFlexView::setScrollingLineStep(std::int64_t step) {
    m_vScrollbar->setLineStep(std::max<std::int64_t>(step, 1));
}

void VqFlexView::setScrollerValue(double value) {
    m_vScrollbar->setValue(std::int64_t(value));
}

// The event is read from AppKit, as the framework's arguments carry no phases. Every event is
// taken, so an enclosing view never scrolls along. The sideways part moves the horizontal bar
// straight, without the elastic ends, which belong to the vertical flow.
bool VqFlexView::handleMouseWheel() {
    const KIVO::CurrentScrollEvent event = KIVO::currentScrollEvent(m_vScrollbar->LineStep());
    if (event.deltaX != 0)
        m_hScrollbar->setValue(std::int64_t(double(m_hScrollbar->Value()) - event.deltaX));
    if (event.phased)
        followGesture(event.phase, event.momentumPhase, m_scrollThief->Visible(), { 0, event.deltaY });
    else
        setScrollerValue(double(m_vScrollbar->Value()) - event.deltaY);
    return true;
}

void VqFlexView::gestureBegan() {
    m_updating = true;
    m_scrollThief->setVisible(true);
}

void VqFlexView::gestureMoved(KIVO::ScrollDeltas deltas) {
    setScrollerValue(double(m_vScrollbar->Value()) - deltas.y);
    const double over = m_scrollPosition - deltas.y - double(m_vScrollbar->Value());
    setScrollPosition(m_scrollPosition - stretched(deltas.y, over));
}

void VqFlexView::momentumMoved(KIVO::ScrollDeltas deltas) {
    setScrollerValue(double(m_vScrollbar->Value()) - deltas.y);
    setScrollPosition(double(m_vScrollbar->Value()) - deltas.y);
}

bool VqFlexView::contentDisplaced() const {
    return m_scrollPosition < double(m_vScrollbar->Minimum()) ||
           m_scrollPosition > double(m_vScrollbar->Maximum());
}

rendo::Ref<VqControlAnimator> VqFlexView::bounceScope() {
    auto animator = rendo::New<VqControlAnimator>("VqFlexView.handleMouseWheelScrollEnded");
    if (!animationTimingFunction.IsEmpty())
        animator->setTimingFunction(animationTimingFunction);
    animator->registerView(rendo::Ref<rendo::RectControl>(m_documentView), 0);
    return animator;
}

void VqFlexView::restContent() {
    setScrollPosition(double(m_vScrollbar->value()));
}

void VqFlexView::closeGesture() {
    m_updating = false;
    m_scrollThief->setVisible(false);
}

void VqFlexView::animationCallBack() {
    resizeDocumentView(int(m_contentHeight));
}

// The last header whose laid-out place has reached the pin line sticks there; the one it replaces
// goes back to its place in the flow.
void VqFlexView::headerStep() {
    const int pin = int(m_clipView->Top() + insets.top);
    const int documentTop = m_documentView->Top();
    rendo::Ref<VqFlexViewItem> candidate;
    for (const auto& header : m_headers)
        if (documentTop + header->topOffset <= pin)
            candidate = header;
    if (candidate != currentHeader) {
        auto self = weak_from_this();
        onHeaderChanged(currentHeader, candidate);
        if (self.expired())
            return;
        if (currentHeader && currentHeader->Top() != documentTop + currentHeader->topOffset)
            currentHeader->setTop(int(documentTop + currentHeader->topOffset));
        currentHeader = candidate;
        if (candidate)
            bringToFront(*candidate);
    }
    if (candidate && candidate->Top() != pin)
        candidate->setTop(pin);
}

void VqFlexView::updateHeader(const rendo::Ref<VqFlexViewItem>& item) {
    if (item->Window() && item->isHeaderRow()) {
        item->setLeft(m_documentView->Left());
        item->setWidth(m_documentView->Width());
        item->setLockRight(true);
        return;
    }
    item->setLockRight(false);
}
