// VqScrollView: wheel and touchpad scrolling, the rubber band, the bounce and scrolling to a rectangle.

#include "kit/animation/VqControlAnimator.h"
#include "kit/native/VqScrollView.h"

#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/AppKitShared.h"
#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Exceptions.h"

#include <cmath>

namespace {

constexpr double kScrollToRectSeconds = 0.3;

} // namespace

bool VqScrollView::handleMouseWheel(const rendo::Ref<rendo::RectControl>& control) {
    // Nothing to scroll: the wheel goes on to whoever else takes it.
    if (!mDocument)
        return false;
    noteSelectionOffset();
    resetListScroll(control, false);
    const bool horizontally = m_hScrollBar->Visible() && m_clipView->Width() < mDocument->Width();
    id event = objc::send<id>(AppKit::NSApplicationSharedApplication, "currentEvent"_sel);
    const bool precise = objc::send<BOOL>(event, "hasPreciseScrollingDeltas"_sel);
    const double dy = m_vScrollbar->Visible() ? objc::send<double>(event, "scrollingDeltaY"_sel) *
                                                    (precise ? 1.0 : double(m_vScrollbar->PageStep()))
                                              : 0;
    const double dx = horizontally ? objc::send<double>(event, "scrollingDeltaX"_sel) *
                                         (precise ? 1.0 : double(m_hScrollBar->PageStep()))
                                   : 0;
    if (objc::send<short>(event, "subtype"_sel) != NSEventSubtypeTabletPoint) {
        m_vScrollbar->setValue(std::int64_t(double(m_vScrollbar->value()) - dy));
        m_hScrollBar->setValue(std::int64_t(double(m_hScrollBar->value()) - dx));
        restoreSelectionOffset();
        return true;
    }
    const auto phase = objc::send<NSUInteger>(event, "phase"_sel);
    if (phase == NSEventPhaseBegan)
        m_scrollThief->setVisible(true);
    if (!m_scrollThief->Visible())
        return true;
    m_vScrollbar->setValue(std::int64_t(double(m_vScrollbar->value()) + -1.0 * dy));
    m_hScrollBar->setValue(std::int64_t(double(m_hScrollBar->value()) + -1.0 * dx));
    const auto momentumPhase = objc::send<NSUInteger>(event, "momentumPhase"_sel);
    if (!followGesture(phase, momentumPhase, true, { dx, dy }))
        return true; // momentum follows
    restoreSelectionOffset();
    return true;
}

void VqScrollView::gestureMoved(KIVO::ScrollDeltas deltas) {
    const double restTop = scrollPosBase.y - double(m_vScrollbar->value());
    const double restLeft = scrollPosBase.x - double(m_hScrollBar->value());
    mDocument->setTop(int(mDocument->Top() + stretched(deltas.y, mDocument->Top() + deltas.y - restTop)));
    mDocument->setLeft(int(mDocument->Left() + stretched(deltas.x, mDocument->Left() + deltas.x - restLeft)));
}

void VqScrollView::momentumMoved(KIVO::ScrollDeltas deltas) {
    mDocument->setTop(int(scrollPosBase.y - (double(m_vScrollbar->value()) - deltas.y)));
    mDocument->setLeft(int(scrollPosBase.x - (double(m_hScrollBar->value()) - deltas.x)));
}

bool VqScrollView::contentDisplaced() const {
    return double(mDocument->Left()) != scrollPosBase.x - double(m_hScrollBar->value()) ||
           double(mDocument->Top()) != scrollPosBase.y - double(m_vScrollbar->value());
}

// The document and the highlight spring back together.
rendo::Ref<VqControlAnimator> VqScrollView::bounceScope() {
    auto animator = rendo::New<VqControlAnimator>("VqScrollView.handleMouseWheelScrollEnded");
    animator->registerView(mDocument, 0);
    animator->registerView(std::static_pointer_cast<rendo::RectControl>(m_selectionRect), 0);
    return animator;
}

void VqScrollView::restContent() {
    noteSelectionOffset();
    mDocument->setTop(int(scrollPosBase.y - double(m_vScrollbar->value())));
    mDocument->setLeft(int(scrollPosBase.x - double(m_hScrollBar->value())));
    restoreSelectionOffset();
}

void VqScrollView::closeGesture() {
    m_scrollThief->setVisible(false);
}

void VqScrollView::scrollSpanIntoSight(double y, double height) {
    const NSRect area = visibleArea();
    const std::int64_t scrolled = m_vScrollbar->value();
    // Where the span stands in the view now (see scrollToRect for the origin).
    const double top = y + scrollPosBase.y - Top() - double(scrolled);
    const double shift = KIVO::leastShiftIntoSight(top, height, area.origin.y, area.size.height);
    m_vScrollbar->setValue(scrolled + std::int64_t(std::lround(shift)));
}

void VqScrollView::scrollToRect(double x, double y, double width, double height, bool animate) {
    if (!mDocument)
        throw rendo::NilObjectException("VqScrollView.scrollToRect: there is no document.");
    const double cx = x + width / 2.0;
    const double cy = y + height / 2.0;
    // Where the document's origin stands, in the view, at the scroll values 0.
    const double originX = scrollPosBase.x - Left();
    const double originY = scrollPosBase.y - Top();
    const NSRect area = visibleArea();
    id view = mDocument->nativeView();
    const NSRect before = objc::send<NSRect>(view, "frame"_sel);
    m_hScrollBar->setValue(std::int64_t(originX + cx - (area.origin.x + area.size.width / 2)));
    m_vScrollbar->setValue(std::int64_t(originY + cy - (area.origin.y + area.size.height / 2)));
    if (!animate)
        return;
    id contextClass = reinterpret_cast<id>(AppKit::NSAnimationContextClass());
    objc::send<void>(contextClass, "beginGrouping"_sel);
    objc::send<void>(objc::send<id>(contextClass, "currentContext"_sel), "setDuration:"_sel,
                     kScrollToRectSeconds);
    const NSRect after = objc::send<NSRect>(view, "frame"_sel);
    objc::send<void>(view, "setFrame:"_sel, before);
    objc::send<void>(objc::send<id>(view, "animator"_sel), "setFrame:"_sel, after);
    objc::send<void>(contextClass, "endGrouping"_sel);
}
