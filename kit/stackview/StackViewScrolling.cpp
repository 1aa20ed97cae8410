// VqStackView: the scroll position, the scroller's range, wheel and trackpad scrolling with elastic
// overscroll and the bounce back.

#include "kit/animation/VqControlAnimator.h"
#include "kit/native/NSScroller.h"
#include "kit/stackview/VqStackView.h"
#include "kit/util/ScrollEvents.h"
#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/rendo/ui/PlacementStamp.h"

#include <algorithm>
#include <cmath>

namespace {

// Past this many points beyond either end the rows no longer follow the fingers.
constexpr double kElasticReach = 150;
// How long a gesture's end waits for the momentum (or a new gesture) before it counts as the end.
constexpr double kEndLookAhead = 1.0 / 60.0;
constexpr double kBounceSeconds = 0.5;

} // namespace

void VqStackView::setScrollPosition(double position) {
    m_scrollPosition = position;
    if (!m_isReady)
        return;
    if (!scrollAsOne(position))
        placeRows(RowPlacement::scroll);
    onScrollChanged();
}

// Each row's Top drops its fraction, so rows move as one only between whole positions; a pending
// pass, a playing animation, changed insets or a row changed since (by anyone) place them one by
// one.
bool VqStackView::canScrollAsOne(double position) const {
    const auto whole = [](double value) { return value == std::trunc(value); };
    return m_placed.current && m_awaitingLayoutUpdate == 0 && animating.IsEmpty() && whole(position) &&
           whole(m_placed.scrollPosition) && whole(insets.top) &&
           m_placed.pinLine == m_content->Top() + insets.top &&
           m_placed.stamp == rendo::embeddedPlacementStamp(*m_content);
}

// Shifting content's bounds moves every row and both fillers by the same whole points; hidden rows
// go back where they stood, and the header pinned for the new position goes to the pin line.
bool VqStackView::scrollAsOne(double position) {
    if (!canScrollAsOne(position))
        return false;
    std::vector<int> hiddenTops;
    for (const auto& row : m_placed.hidden)
        hiddenTops.push_back(row->Top());
    id contentView = m_content->nativeView();
    Foundation::NSRect bounds = objc::send<Foundation::NSRect>(contentView, "bounds"_sel);
    const double shift = position - m_placed.scrollPosition;
    bounds.origin.y += objc::send<BOOL>(contentView, "isFlipped"_sel) ? shift : -shift;
    objc::send<void>(contentView, "setBoundsOrigin:"_sel, bounds.origin);
    for (std::size_t index = 0; index < hiddenTops.size(); ++index)
        m_placed.hidden[index]->setTop(hiddenTops[index]);
    const double rowsTop = m_placed.pinLine - position;
    std::ptrdiff_t pinned = -1;
    for (std::size_t index = 0; index < m_placed.headers.size(); ++index)
        if (m_placed.pinLine >= rowsTop + m_placed.headers[index].offset)
            pinned = std::ptrdiff_t(index);
    if (m_placed.pinned >= 0 && m_placed.pinned != pinned) {
        const auto& header = m_placed.headers[std::size_t(m_placed.pinned)];
        header.row->setTop(int(rowsTop + header.offset));
    }
    if (pinned >= 0)
        m_placed.headers[std::size_t(pinned)].row->setTop(int(m_placed.pinLine));
    m_placed.pinned = pinned;
    m_placed.scrollPosition = position;
    m_placed.stamp = rendo::embeddedPlacementStamp(*m_content);
    return true;
}

void VqStackView::setContentHeight(double height) {
    if (height == m_contentHeight)
        return;
    m_contentHeight = height;
    const double range = std::max(height - m_content->Height(), 0.0);
    const double before = m_scrollPosition;
    m_scrollPosition = std::min(m_scrollPosition, range);
    const std::int64_t value = m_vScrollbar->value();
    m_vScrollbar->setMaximum(std::int64_t(range));
    m_vScrollbar->setPageStep(m_content->Height());
    // A scroller pulled in has placed the rows at its value and told the owner; a position the
    // scroller did not hold (set by a caller, or stretched past an end) is followed here.
    const bool followed = !updating && m_vScrollbar->value() != value;
    if (m_scrollPosition != before && !followed)
        setScrollPosition(m_scrollPosition);
}

std::int64_t VqStackView::scrollingLineStep() const {
    return m_vScrollbar->LineStep();
}

void VqStackView::setScrollingLineStep(std::int64_t step) {
    m_vScrollbar->setLineStep(std::max<std::int64_t>(step, 1));
}

std::int64_t VqStackView::setScrollerValue(double value) {
    m_vScrollbar->setValue(std::int64_t(value));
    return m_vScrollbar->value();
}

// The wheel event itself is read from AppKit: the framework's arguments carry no phases. Every
// event is taken, so an enclosing view never scrolls along.
bool VqStackView::handleMouseWheel() {
    const KIVO::CurrentScrollEvent event = KIVO::currentScrollEvent(m_vScrollbar->LineStep());
    const double delta = event.deltaY;
    if (!event.phased) {
        setScrollerValue(double(m_vScrollbar->value()) - delta);
        return true;
    }
    if (event.phase == NSEventPhaseBegan) {
        updating = true;
        m_scrollThief->setVisible(true);
    } else if (event.phase == NSEventPhaseChanged) {
        const double value = double(setScrollerValue(double(m_vScrollbar->value()) - delta));
        const double overshoot = std::trunc(std::abs(m_scrollPosition - delta - value));
        const double follow = std::max(1.0 - overshoot / kElasticReach, 0.0);
        setScrollPosition(m_scrollPosition - follow * delta);
    } else if (event.momentumPhase == NSEventPhaseChanged && m_scrollThief->Visible()) {
        const double value = double(setScrollerValue(double(m_vScrollbar->value()) - delta));
        setScrollPosition(value - delta);
    } else if (event.phase == NSEventPhaseCancelled || event.phase == NSEventPhaseEnded) {
        // A momentum or a new gesture within the look-ahead stays queued and decides itself.
        if (!KIVO::scrollEventFollows(kEndLookAhead))
            handleMouseWheelScrollEnded();
    } else if (event.momentumPhase == NSEventPhaseBegan) {
        if (m_scrollPosition != double(m_vScrollbar->value()))
            handleMouseWheelScrollEnded();
    } else if (event.momentumPhase == NSEventPhaseEnded) {
        handleMouseWheelScrollEnded();
    }
    return true;
}

// Rows left past either end spring back to the scroller's value in one group.
void VqStackView::handleMouseWheelScrollEnded() {
    if (m_scrollPosition != double(m_vScrollbar->value())) {
        auto animator = animationScope("VqStackView.handleMouseWheelScrollEnded");
        animator->setDuration(kBounceSeconds);
        for (const auto& row : items)
            animator->registerView(rendo::Ref<rendo::ContainerControl>(row), 0);
        animator->registerView(rendo::Ref<rendo::RectControl>(m_altRowFillerPre), 0);
        animator->registerView(rendo::Ref<rendo::RectControl>(m_altRowFillerPost), 0);
        setScrollPosition(double(m_vScrollbar->value()));
    }
    updating = false;
    m_scrollThief->setVisible(false);
}

void VqStackView::scrollerStyleChanged() {
    m_content->setWidth(contentWidthForScroller());
    if (m_contentBackground)
        objc::send<void>(m_contentBackground, "setFrame:"_sel,
                         objc::send<Foundation::NSRect>(m_content->nativeView(), "frame"_sel));
    m_altRowFillerPre->setWidth(m_content->Width());
    m_altRowFillerPost->setWidth(m_content->Width());
}

void VqStackView::scrollerValueChanged() {
    if (!updating)
        setScrollPosition(double(m_vScrollbar->value()));
}
