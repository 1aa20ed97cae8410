// VqScrollView: wheel and touchpad scrolling, the rubber band, the bounce and scrollToRect.

#include "kit/animation/VqControlAnimator.h"
#include "kit/native/VqScrollView.h"

#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Exceptions.h"

#include <cmath>

namespace {

constexpr double kRubberBandLength = 150.0;
constexpr double kLookAheadSeconds = 1.0 / 60;
constexpr NSUInteger kScrollWheelMask = NSUInteger(1) << 22;
constexpr double kBounceSeconds = 0.5;
constexpr double kScrollToRectSeconds = 0.3;

// How far the delta moves the document: all of it inside the range, less and less past an end,
// nothing from kRubberBandLength points out.
double resisted(double delta, double overscroll) {
    return std::max(1.0 - overscroll / kRubberBandLength, 0.0) * delta;
}

} // namespace

bool VqScrollView::isDisplaced() const {
    return double(mDocument->Left()) != scrollPosBase.x - double(m_hScrollBar->value()) ||
           double(mDocument->Top()) != scrollPosBase.y - double(m_vScrollbar->value());
}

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
    NSScroller& v = *m_vScrollbar;
    NSScroller& h = *m_hScrollBar;
    if (objc::send<short>(event, "subtype"_sel) != NSEventSubtypeTabletPoint) {
        v.setValue(std::int64_t(double(v.value()) - dy));
        h.setValue(std::int64_t(double(h.value()) - dx));
        restoreSelectionOffset();
        return true;
    }
    if (objc::send<NSUInteger>(event, "phase"_sel) == NSEventPhaseBegan)
        m_scrollThief->setVisible(true);
    if (!m_scrollThief->Visible())
        return true;
    v.setValue(std::int64_t(double(v.value()) + -1.0 * dy));
    h.setValue(std::int64_t(double(h.value()) + -1.0 * dx));
    switch (objc::send<NSUInteger>(event, "momentumPhase"_sel)) {
    case NSEventPhaseEnded:
        m_scrollThief->setVisible(false);
        break;
    case NSEventPhaseBegan:
        // Momentum after a stretch: spring back and let the rest of the fling go.
        if (isDisplaced())
            handleMouseWheelScrollEnded();
        break;
    case 0:
        switch (objc::send<NSUInteger>(event, "phase"_sel)) {
        case NSEventPhaseEnded:
        case NSEventPhaseCancelled: {
            id until = objc::send<id>(reinterpret_cast<id>(Foundation::NSDateClass()),
                                      "dateWithTimeIntervalSinceNow:"_sel, kLookAheadSeconds);
            id next = objc::send<id>(AppKit::NSApplicationSharedApplication,
                                     "nextEventMatchingMask:untilDate:inMode:dequeue:"_sel, kScrollWheelMask,
                                     until, Foundation::NSString("NSEventTrackingRunLoopMode"), BOOL(NO));
            if (next)
                return true; // momentum follows
            handleMouseWheelScrollEnded();
            break;
        }
        case NSEventPhaseChanged:
            rubberBand(dx, dy);
            break;
        default:
            break;
        }
        break;
    default:
        mDocument->setTop(int(scrollPosBase.y - (double(v.value()) - dy)));
        mDocument->setLeft(int(scrollPosBase.x - (double(h.value()) - dx)));
        break;
    }
    restoreSelectionOffset();
    return true;
}

void VqScrollView::rubberBand(double dx, double dy) {
    const double vertical =
        std::trunc(std::abs(mDocument->Top() + dy - (scrollPosBase.y - double(m_vScrollbar->value()))));
    const double horizontal =
        std::trunc(std::abs(mDocument->Left() + dx - (scrollPosBase.x - double(m_hScrollBar->value()))));
    mDocument->setTop(int(mDocument->Top() + resisted(dy, vertical)));
    mDocument->setLeft(int(mDocument->Left() + resisted(dx, horizontal)));
}

// The document and the highlight spring back together, as one 0.5 s animation.
void VqScrollView::handleMouseWheelScrollEnded() {
    if (isDisplaced()) {
        auto animator = rendo::New<VqControlAnimator>("VqScrollView.handleMouseWheelScrollEnded");
        animator->setDuration(kBounceSeconds);
        animator->registerView(mDocument, 0);
        animator->registerView(std::static_pointer_cast<rendo::RectControl>(m_selectionRect), 0);
        noteSelectionOffset();
        mDocument->setTop(int(scrollPosBase.y - double(m_vScrollbar->value())));
        mDocument->setLeft(int(scrollPosBase.x - double(m_hScrollBar->value())));
        restoreSelectionOffset();
    }
    m_scrollThief->setVisible(false);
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
