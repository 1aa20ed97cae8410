// VqStackView: the scroll position, the scroller's range, wheel and trackpad scrolling with elastic
// overscroll and the bounce back.

#include "kit/animation/VqControlAnimator.h"
#include "kit/native/NSScroller.h"
#include "kit/stackview/StackViewSupport.h"
#include "kit/stackview/VqStackView.h"
#include "kit/util/ScrollEvents.h"
#include "platform/rendo/ui/PlacementStamp.h"

#include <algorithm>
#include <cmath>

void VqStackView::setScrollPosition(double position) {
    m_scrollPosition = position;
    if (!m_isReady)
        return;
    if (!scrollAsOne(position))
        placeRows(RowPlacement::scroll);
    onScrollChanged();
}

// Each row's Top is the whole point above its place, so rows move as one by whole points also
// between positions with fractions; a pending pass, a playing animation, changed insets or a row
// changed since (by anyone) place them one by one.
bool VqStackView::canScrollAsOne() const {
    return m_placed.current && m_awaitingLayoutUpdate == 0 && animating.IsEmpty() &&
           insets.top == std::trunc(insets.top) && m_placed.pinLine == m_content->Top() + insets.top &&
           m_placed.stamp == rendo::embeddedPlacementStamp(*m_content);
}

// Shifting content's bounds moves every row and both fillers by the same whole points; hidden rows
// go back where they stood, and the header pinned for the new position goes to the pin line.
bool VqStackView::scrollAsOne(double position) {
    if (!canScrollAsOne())
        return false;
    std::vector<int> hiddenTops;
    for (const auto& row : m_placed.hidden)
        hiddenTops.push_back(row->Top());
    id contentView = m_content->nativeView();
    Foundation::NSRect bounds = objc::send<Foundation::NSRect>(contentView, "bounds"_sel);
    // The whole points the rows' Tops move by (placedTop).
    const double shift = std::ceil(position) - std::ceil(m_placed.scrollPosition);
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
        header.row->setTop(stackview::placedTop(rowsTop + header.offset));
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
    if (event.phased)
        followGesture(event.phase, event.momentumPhase, m_scrollThief->Visible(), { 0, event.deltaY });
    else
        setScrollerValue(double(m_vScrollbar->value()) - event.deltaY);
    return true;
}

void VqStackView::gestureBegan() {
    updating = true;
    m_scrollThief->setVisible(true);
}

void VqStackView::gestureMoved(KIVO::ScrollDeltas deltas) {
    const double value = double(setScrollerValue(double(m_vScrollbar->value()) - deltas.y));
    setScrollPosition(m_scrollPosition - stretched(deltas.y, m_scrollPosition - deltas.y - value));
}

void VqStackView::momentumMoved(KIVO::ScrollDeltas deltas) {
    const double value = double(setScrollerValue(double(m_vScrollbar->value()) - deltas.y));
    setScrollPosition(value - deltas.y);
}

bool VqStackView::contentDisplaced() const {
    return m_scrollPosition != double(m_vScrollbar->value());
}

// The rows and both fillers spring back as one group.
rendo::Ref<VqControlAnimator> VqStackView::bounceScope() {
    auto animator = animationScope("VqStackView.handleMouseWheelScrollEnded");
    for (const auto& row : items)
        animator->registerView(rendo::Ref<rendo::ContainerControl>(row), 0);
    animator->registerView(rendo::Ref<rendo::RectControl>(m_altRowFillerPre), 0);
    animator->registerView(rendo::Ref<rendo::RectControl>(m_altRowFillerPost), 0);
    return animator;
}

void VqStackView::restContent() {
    setScrollPosition(double(m_vScrollbar->value()));
}

void VqStackView::closeGesture() {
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
