// VqStackView: layout requests, the layout pass, row placement and the border.

#include "kit/animation/VqControlAnimator.h"
#include "kit/native/NSScroller.h"
#include "kit/stackview/StackViewSupport.h"
#include "kit/stackview/VqStackView.h"
#include "kit/util/InterfaceSettings.h"
#include "kit/util/ViewHelpers.h"
#include "platform/rendo/system/System.h"
#include "platform/rendo/system/Timer.h"
#include "platform/rendo/ui/PlacementStamp.h"
#include "platform/rendo/ui/Window.h"

#include <string>

void VqStackView::updateLayout(const rendo::String& source, bool immediately, bool animate) {
    m_placed.current = false;
    // The scroller starts where the rows start and keeps its bottom edge.
    const int scrollerTop = int(m_content->Top() + insets.top);
    if (m_vScrollbar->Top() != scrollerTop) {
        const int scrollerBottom = int(KIVO::bottom(rendo::Ref<rendo::RectControl>(m_vScrollbar)));
        m_vScrollbar->setTop(scrollerTop);
        m_vScrollbar->setHeight(scrollerBottom - scrollerTop);
    }
    if (immediately) {
        updateLayoutInternal(animate && animationWillUse(), nullptr, source);
        m_awaitingLayoutUpdate = 0;
        return;
    }
    // The defaults are read only when the caller asks for animation: appending rows asks at each row.
    const std::int64_t level = animate && animationWillUse() ? 2 : 1;
    m_awaitingLayoutUpdate = std::max(m_awaitingLayoutUpdate, level);
    m_content->Invalidate(0, 0, 3, 3, false);
    // Rows and fillers are opaque and may cover content entirely, and a covered canvas gets no paint
    // of its own; a call right after the current event runs the pass then, as the paint would.
    if (!m_passScheduled) {
        m_passScheduled = true;
        rendo::Timer::CallLater(0, std::static_pointer_cast<VqStackView>(shared_from_this()),
                                &VqStackView::contentPaint);
    }
}

void VqStackView::temporarilyDisableAnimation() {
    if (m_awaitingLayoutUpdate == 2)
        m_awaitingLayoutUpdate = 1;
}

void VqStackView::itemSelected(const rendo::Ref<VqStackViewItem>& row) {
    onSelectionChanged(row);
}

// Requests made while the view or its window is hidden wait for the first paint once shown.
void VqStackView::contentPaint() {
    m_passScheduled = false;
    if (m_awaitingLayoutUpdate <= 0 || !m_content->Visible() ||
        objc::send<BOOL>(m_content->nativeView(), "isHiddenOrHasHiddenAncestor"_sel))
        return;
    auto window = TrueWindow();
    if (!window || !window->Visible())
        return;
    updateLayoutInternal(m_awaitingLayoutUpdate == 2, nullptr, "VqStackView.content.Paint");
}

void VqStackView::updateLayoutInternal(bool animate, const rendo::Ref<VqStackViewItem>& item,
                                       const rendo::String& source) {
    if (!animating.IsEmpty())
        rendo::System::DebugLog(std::to_string(Handle()) +
                                " VqStackView.updateLayoutInternal \u26A0\uFE0F \"" + animating.str() +
                                "\" animation is in progress.");
    id contentView = m_content->nativeView();
    double sum = 0;
    for (const auto& row : items) {
        if (!row->Visible())
            continue;
        // Floating headers lie above the rows that scroll under them.
        if (row->isFloatingHeader()) {
            id view = row->nativeView();
            objc_retain(view);
            objc::send<void>(view, "removeFromSuperviewWithoutNeedingDisplay"_sel);
            objc::send<void>(contentView, "addSubview:"_sel, view);
            objc_autorelease(view);
        }
        sum += row->targetHeight > 0 ? double(row->targetHeight) : double(row->Height());
    }
    setContentHeight(sum + insets.top + insets.bottom);
    const bool fillersShown = m_style == VqStackViewStyleValue::alternatingRows;
    if (m_altRowFillerPre->Visible() != fillersShown) {
        m_altRowFillerPre->setVisible(fillersShown);
        m_altRowFillerPost->setVisible(fillersShown);
    }
    rendo::Ref<VqControlAnimator> scope;
    if (animate && animationWillUse()) {
        scope = animationScope(source);
        registerForLayout(*scope, item);
    }
    placeRows(RowPlacement::layout);
    updateBackground();
    updatePostAltRowbackground();
    m_placed.stamp = rendo::embeddedPlacementStamp(*m_content);
    m_awaitingLayoutUpdate = 0;
}

rendo::Ref<VqControlAnimator> VqStackView::animationScope(const rendo::String& identifier) {
    auto scope = rendo::New<VqControlAnimator>(identifier);
    if (!animationTimingFunction.IsEmpty())
        scope->setTimingFunction(animationTimingFunction);
    scope->setCompletionHandler(VqControlAnimator::completionHandlerDelegate::WeakBind(
        std::static_pointer_cast<VqStackView>(shared_from_this()), &VqStackView::animationCallBack));
    animating = scope->identifier();
    return scope;
}

void VqStackView::animationCallBack() {
    animating = "";
}

void VqStackView::registerForLayout(VqControlAnimator& animator,
                                    const rendo::Ref<VqStackViewItem>& excluded) {
    if (m_altRowFillerPre->Visible())
        animator.registerView(rendo::Ref<rendo::RectControl>(m_altRowFillerPre), 0);
    for (const auto& row : items)
        if (row->Visible() && row != excluded)
            animator.registerView(rendo::Ref<rendo::ContainerControl>(row), 0);
    if (m_altRowFillerPost->Visible())
        animator.registerView(rendo::Ref<rendo::RectControl>(m_altRowFillerPost), 0);
}

void VqStackView::placeRows(RowPlacement placement) {
    const double pin = m_content->Top() + insets.top;
    const double rowsTop = pin - m_scrollPosition;
    double y = rowsTop;
    const int x = int(rowLeft());
    m_altRowFillerPre->setTop(stackview::placedTop(y - m_altRowFillerPre->Height()));
    m_placed = PlacedRows { true, m_scrollPosition, pin, {}, -1, {} };
    for (const auto& row : items) {
        if (!row->Visible()) {
            m_placed.hidden.push_back(row);
            continue;
        }
        if (row->isFloatingHeader()) {
            if (pin >= y)
                m_placed.pinned = std::ssize(m_placed.headers);
            m_placed.headers.push_back({ row, y - rowsTop });
        }
        row->setTop(stackview::placedTop(y));
        if (placement == RowPlacement::layout) {
            if (row->Left() != x)
                row->setLeft(x);
            if (row->targetHeight > 0)
                row->setHeight(int(std::exchange(row->targetHeight, 0)));
        }
        y += row->Height();
    }
    m_altRowFillerPost->setTop(stackview::placedTop(y));
    if (m_placed.pinned >= 0)
        m_placed.headers[std::size_t(m_placed.pinned)].row->setTop(int(pin));
    m_placed.stamp = rendo::embeddedPlacementStamp(*m_content);
}

void VqStackView::setDrawsBorder(bool value) {
    m_drawsBorder = value;
    if (Handle() != 0)
        mUpdateBorder();
}

void VqStackView::mUpdateBorder() {
    const int border = m_drawsBorder ? 1 : 0;
    m_content->setLeft(border);
    m_content->setTop(border);
    m_content->setHeight(Height() - 2 * border);
    m_vScrollbar->setLeft(Width() - m_vScrollbar->Width() - border);
    m_vScrollbar->setTop(m_content->Top());
    m_vScrollbar->setHeight(m_content->Height());
    m_content->setWidth(contentWidthForScroller());
    if (m_contentBackground)
        objc::send<void>(m_contentBackground, "setFrame:"_sel,
                         objc::send<Foundation::NSRect>(m_content->nativeView(), "frame"_sel));
    Invalidate(true);
}

int VqStackView::contentWidthForScroller() const {
    const int edge = m_vScrollbar->overlaysContent()
                         ? int(KIVO::right(rendo::Ref<rendo::RectControl>(m_vScrollbar)))
                         : m_vScrollbar->Left();
    return edge - m_content->Left();
}

bool VqStackView::animationWillUse() const {
    return animationShouldUse && KIVO::animationUse(rendo::App());
}
