// VqFlexView: the scroll position and content height, wheel and touchpad scrolling with elastic
// over-scroll and the bounce back, and the sticky header.

#include "kit/animation/VqControlAnimator.h"
#include "kit/flexview/VqFlexView.h"
#include "kit/native/NSScroller.h"
#include "kit/util/ScrollEvents.h"
#include "platform/cocoa/appkit/AppKitConstants.h"

#include <algorithm>
#include <cmath>

namespace {

// Past this many points beyond either end the content no longer follows the fingers.
constexpr double kFlexElasticReach = 150;
// How long a gesture's end waits for its momentum (or a new gesture) before it counts as the end.
constexpr double kFlexEndLookAhead = 1.0 / 60.0;
constexpr double kFlexBounceSeconds = 0.5;

} // namespace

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
    const double range = std::max(height - m_contentRect->height, 0.0);
    if (m_scrollPosition > range)
        m_scrollPosition = range;
    if (double(m_vScrollbar->maximum()) != range)
        m_vScrollbar->setMaximum(std::int64_t(range));
    if (m_vScrollbar->PageStep() != m_clipView->Height())
        m_vScrollbar->setPageStep(m_clipView->Height());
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
// taken, so an enclosing view never scrolls along.
bool VqFlexView::handleMouseWheel() {
    const KIVO::CurrentScrollEvent event = KIVO::currentScrollEvent(m_vScrollbar->LineStep());
    const double delta = event.deltaY;
    if (!event.phased) {
        setScrollerValue(double(m_vScrollbar->Value()) - delta);
        return true;
    }
    if (event.phase == NSEventPhaseBegan) {
        m_updating = true;
        m_scrollThief->setVisible(true);
    } else if (event.phase == NSEventPhaseChanged) {
        setScrollerValue(double(m_vScrollbar->Value()) - delta);
        const double over = std::trunc(std::abs(m_scrollPosition - delta - double(m_vScrollbar->Value())));
        const double follow = std::max(1.0 - over / kFlexElasticReach, 0.0);
        setScrollPosition(m_scrollPosition - follow * delta);
    } else if (event.momentumPhase == NSEventPhaseChanged && m_scrollThief->Visible()) {
        setScrollerValue(double(m_vScrollbar->Value()) - delta);
        setScrollPosition(double(m_vScrollbar->Value()) - delta);
    } else if (event.phase == NSEventPhaseCancelled || event.phase == NSEventPhaseEnded) {
        // A momentum or a new gesture within the look-ahead stays queued and decides itself.
        if (!KIVO::scrollEventFollows(kFlexEndLookAhead))
            handleMouseWheelScrollEnded();
    } else if (event.momentumPhase == NSEventPhaseBegan) {
        if (overScrolled())
            handleMouseWheelScrollEnded();
    } else if (event.momentumPhase == NSEventPhaseEnded) {
        handleMouseWheelScrollEnded();
    }
    return true;
}

bool VqFlexView::overScrolled() const {
    return m_scrollPosition < double(m_vScrollbar->Minimum()) ||
           m_scrollPosition > double(m_vScrollbar->Maximum());
}

// Content left past either end springs back to the scroller's value in one animation.
void VqFlexView::handleMouseWheelScrollEnded() {
    if (overScrolled()) {
        auto animator = rendo::New<VqControlAnimator>("VqFlexView.handleMouseWheelScrollEnded");
        animator->setDuration(kFlexBounceSeconds);
        if (!animationTimingFunction.IsEmpty())
            animator->setTimingFunction(animationTimingFunction);
        animator->registerView(rendo::Ref<rendo::RectControl>(m_documentView), 0);
        setScrollPosition(double(m_vScrollbar->value()));
    }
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
