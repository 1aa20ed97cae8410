// VqStackView: the scroll position, the scroller's range, wheel and trackpad scrolling with elastic
// overscroll and the bounce back.

#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "kit/animation/VqControlAnimator.h"
#include "kit/native/NSScroller.h"
#include "kit/stackview/VqStackView.h"
#include "platform/cocoa/appkit/AppKitConstants.h"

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
    placeRows(RowPlacement::scroll);
    onScrollChanged();
}

void VqStackView::setContentHeight(double height) {
    if (height == m_contentHeight)
        return;
    m_contentHeight = height;
    const double range = std::max(height - m_content->Height(), 0.0);
    // The rows move at the next placement; the pass that set the height places them.
    m_scrollPosition = std::min(m_scrollPosition, range);
    m_vScrollbar->setMaximum(std::int64_t(range));
    m_vScrollbar->setPageStep(m_content->Height());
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
    id event = objc::send<id>(AppKit::NSApplicationSharedApplication, "currentEvent"_sel);
    double delta = objc::send<double>(event, "scrollingDeltaY"_sel);
    if (!objc::send<BOOL>(event, "hasPreciseScrollingDeltas"_sel))
        delta *= double(m_vScrollbar->LineStep());
    if (objc::send<short>(event, "subtype"_sel) != NSEventSubtypeTabletPoint) {
        setScrollerValue(double(m_vScrollbar->value()) - delta);
        return true;
    }
    const NSUInteger phase = objc::send<NSUInteger>(event, "phase"_sel);
    const NSUInteger momentum = objc::send<NSUInteger>(event, "momentumPhase"_sel);
    if (phase == NSEventPhaseBegan) {
        updating = true;
        m_scrollThief->setVisible(true);
    } else if (phase == NSEventPhaseChanged) {
        const double value = double(setScrollerValue(double(m_vScrollbar->value()) - delta));
        const double overshoot = std::trunc(std::abs(m_scrollPosition - delta - value));
        const double follow = std::max(1.0 - overshoot / kElasticReach, 0.0);
        setScrollPosition(m_scrollPosition - follow * delta);
    } else if (momentum == NSEventPhaseChanged && m_scrollThief->Visible()) {
        const double value = double(setScrollerValue(double(m_vScrollbar->value()) - delta));
        setScrollPosition(value - delta);
    } else if (phase == NSEventPhaseCancelled || phase == NSEventPhaseEnded) {
        // A momentum or a new gesture within the look-ahead stays queued and decides itself.
        id until =
            objc::send<id>(Foundation::NSDateClass(), "dateWithTimeIntervalSinceNow:"_sel, kEndLookAhead);
        id next = objc::send<id>(
            AppKit::NSApplicationSharedApplication, "nextEventMatchingMask:untilDate:inMode:dequeue:"_sel,
            NSEventMaskScrollWheel, until, Foundation::NSString("NSEventTrackingRunLoopMode"), BOOL(NO));
        if (!next)
            handleMouseWheelScrollEnded();
    } else if (momentum == NSEventPhaseBegan) {
        if (m_scrollPosition != double(m_vScrollbar->value()))
            handleMouseWheelScrollEnded();
    } else if (momentum == NSEventPhaseEnded) {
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
