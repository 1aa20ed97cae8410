#include "kit/native/VqScrollView.h"

#include "kit/util/ViewHelpers.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/system/System.h"

#include <algorithm>

namespace {

// A control's integer geometry as the Doubles the passes compute in.
double leftOf(const rendo::RectControl& control) {
    return control.Left();
}

double topOf(const rendo::RectControl& control) {
    return control.Top();
}

double widthOf(const rendo::RectControl& control) {
    return control.Width();
}

double heightOf(const rendo::RectControl& control) {
    return control.Height();
}

void setBounds(rendo::RectControl& control, int left, int top, int width, int height) {
    control.setLeft(left);
    control.setTop(top);
    control.setWidth(width);
    control.setHeight(height);
}

rendo::Ref<rendo::Canvas> makeTransparentCanvas(int left, int top, int width, int height) {
    auto canvas = rendo::New<rendo::Canvas>();
    setBounds(*canvas, left, top, width, height);
    canvas->setTransparent(true);
    canvas->setAllowFocus(false);
    return canvas;
}

rendo::Ref<KIVO::NSScroller> makeScroller(int left, int top, int width, int height) {
    auto scroller = rendo::New<KIVO::NSScroller>();
    setBounds(*scroller, left, top, width, height);
    scroller->setMinimum(0);
    scroller->setMaximum(100);
    scroller->setValue(0);
    scroller->setLineStep(1);
    scroller->setPageStep(20);
    scroller->setLiveScroll(true);
    scroller->setStyle(AppKit::NSScrollerStyleValue::Legacy);
    return scroller;
}

} // namespace

VqScrollView::VqScrollView() {
    Resized.keep();
    Resizing.keep();
    MouseWheel.keep();
    Close.keep();
    createChildren();
    setWidth(300);
    setHeight(300);
    setTransparent(true);
    setAllowFocus(false);
}

VqScrollView::~VqScrollView() {
    // The children may outlive the scroll view in other hands; their handlers reach it no more.
    rendo::RemoveHandler(m_vScrollbar->ValueChanged);
    rendo::RemoveHandler(m_vScrollbar->styleChanged);
    rendo::RemoveHandler(m_hScrollBar->ValueChanged);
    rendo::RemoveHandler(m_hScrollBar->styleChanged);
    rendo::RemoveHandler(m_vScrollbar->MouseWheel);
    rendo::RemoveHandler(m_hScrollBar->MouseWheel);
    rendo::RemoveHandler(m_scrollThief->MouseWheel);
    rendo::RemoveHandler(m_selectionRect->Paint);
    rendo::RemoveHandler(m_selectionRect->Open);
}

void VqScrollView::createChildren() {
    m_clipView = makeTransparentCanvas(0, 0, 284, 284);
    KIVO::setLocks(*m_clipView, true, true, true, true);
    m_clipView->setDoubleBuffer(false);
    m_clipView->setAllowFocusRing(false);
    AddControl(m_clipView);
    scrollIntoSightWithin(*m_clipView);

    m_selectionRect = makeTransparentCanvas(0, 20, 284, 100);
    KIVO::setLocks(*m_selectionRect, true, true, true, false);
    m_selectionRect->setVisible(false);
    AddControl(m_selectionRect);
    m_selectionRect->setParent(m_clipView);
    rendo::AddHandler(
        m_selectionRect->Paint,
        [this](rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>>) { paintSelection(*g); });
    rendo::AddHandler(m_selectionRect->Open, [this] { selectionRectOpened(); });

    m_vScrollbar = makeScroller(284, 0, 16, 284);
    KIVO::setLocks(*m_vScrollbar, false, true, true, true);
    m_hScrollBar = makeScroller(0, 284, 284, 16);
    KIVO::setLocks(*m_hScrollBar, true, false, true, true);
    for (const auto& scroller : { m_vScrollbar, m_hScrollBar }) {
        AddControl(scroller);
        rendo::AddHandler(scroller->ValueChanged,
                          [this, vertical = scroller == m_vScrollbar] { scrollValueChanged(vertical); });
        rendo::AddHandler(scroller->styleChanged, [this, weak = std::weak_ptr<KIVO::NSScroller>(scroller)] {
            scrollerStyleChanged(weak.lock());
        });
        // A notch over a bar moves as far as over the page: the bar's own line step is one point.
        rendo::AddHandler(scroller->MouseWheel,
                          [this](int, int, int, int) { return handleMouseWheel(mDocument); });
    }

    m_scrollThief = makeScrollThief(10, -208);
    m_scrollThief->setAllowFocus(false);
    AddControl(m_scrollThief);
    rendo::AddHandler(m_scrollThief->MouseWheel,
                      [this](int, int, int, int) { return handleMouseWheel(mDocument); });
}

void VqScrollView::onOpen() {
    setBounds(*m_scrollThief, 0, 0, Width(), Height());
    KIVO::setLocks(*m_scrollThief, true, true, true, true);
    ContainerControl::onOpen();
}

void VqScrollView::onClose() {
    if (mDocument)
        detachDocument();
}

bool VqScrollView::onMouseWheel(int, int, int, int) {
    return handleMouseWheel(mDocument);
}

void VqScrollView::detachDocument() {
    if (std::exchange(registeredKeyEvents, false))
        rendo::RemoveHandler(mDocument->KeyDown);
    if (std::exchange(registeredMouseWheelEvent, false))
        rendo::RemoveHandler(mDocument->MouseWheel);
}

void VqScrollView::setDocument(const rendo::Ref<rendo::RectControl>& document) {
    if (mDocument)
        detachDocument();
    mDocument = document;
    if (!document)
        throw rendo::NilObjectException("VqScrollView.document: the document is Nil.");
    objc::send<void>(document->nativeView(), "setWantsLayer:"_sel, YES);
    document->setParent(m_clipView);
    document->setLeft(int((m_clipView->Left() + Left()) + insets.left));
    document->setTop(int((m_clipView->Top() + Top()) + insets.top));
    if (document->LockLeft() && document->LockRight())
        document->setWidth(m_clipView->Width());
    if (document->LockTop() && document->LockBottom())
        document->setHeight(m_clipView->Height());
    adoptListDocument(document);
    try {
        rendo::AddHandler(document->MouseWheel,
                          [this, weak = std::weak_ptr<rendo::RectControl>(document)](int, int, int, int) {
                              return handleMouseWheel(weak.lock());
                          });
        registeredMouseWheelEvent = true;
    } catch (const rendo::UnsupportedOperationException&) {
        rendo::System::DebugLog("VqScrollView.document.Set mouseWheel event already handled by the control.");
    }
    updateLayout();
    updateScrollBars();
}

bool VqScrollView::scrollbarVertically() const {
    return m_vScrollbar->Visible();
}

void VqScrollView::setScrollbarVertically(bool visible) {
    m_vScrollbar->setVisible(visible);
    updateLayout();
}

bool VqScrollView::scrollbarHorizontally() const {
    return m_hScrollBar->Visible();
}

void VqScrollView::setScrollbarHorizontally(bool visible) {
    m_hScrollBar->setVisible(visible);
    updateLayout();
}

AppKit::NSScrollerStyleValue VqScrollView::scrollbarStyle() const {
    return m_vScrollbar->style();
}

void VqScrollView::setScrollbarStyle(AppKit::NSScrollerStyleValue style) {
    m_vScrollbar->setStyle(style);
    m_hScrollBar->setStyle(style);
}

std::int64_t VqScrollView::scrollingLineStep() const {
    return m_vScrollbar->LineStep();
}

void VqScrollView::setScrollingLineStep(std::int64_t step) {
    m_vScrollbar->setLineStep(std::max<std::int64_t>(step, 1));
    m_hScrollBar->setLineStep(std::max<std::int64_t>(step, 1));
}

// The clip canvas stays at 0, 0; the insets move the bars, the resting place and the safe area.
void VqScrollView::updateLayout() {
    const double W = Width(), H = Height();
    const auto& [T, L, B, R] = insets;
    KIVO::NSScroller& v = *m_vScrollbar;
    KIVO::NSScroller& h = *m_hScrollBar;
    v.setLeft(int(W - (widthOf(v) + R)));
    v.setTop(int(T));
    v.setHeight(int(H - ((h.Visible() ? heightOf(h) : 0) + T + B)));
    h.setTop(int(H - (heightOf(h) + B)));
    h.setLeft(int(L));
    h.setWidth(int(W - ((v.Visible() ? widthOf(v) : 0) + L + R)));
    m_clipView->setHeight(int(!h.Visible() || h.overlaysContent() ? H : topOf(h) - topOf(*m_clipView)));
    m_clipView->setWidth(int(!v.Visible() || v.overlaysContent() ? W : leftOf(v) - leftOf(*m_clipView)));
    scrollPosBase = NSMakePoint(Left() + L, Top() + T);
    placement();
    updateScrollBars();
}

// Safe area, resting place and centring; a document exactly as large as the safe area is not
// centred.
void VqScrollView::placement() {
    const auto& [T, L, B, R] = insets;
    const bool overlays = m_vScrollbar->overlaysContent();
    const double a = overlays ? widthOf(*m_vScrollbar) : 0;
    const double b = overlays ? heightOf(*m_hScrollBar) : 0;
    safeAreaRect = NSMakeRect(Left() + L, Top() + T, Width() - (L + R + a), Height() - (T + B + b));
    if (!mDocument)
        return;
    scrollPosBase.x = safeAreaRect.origin.x;
    if (contentsCenterHorizontally && safeAreaRect.size.width > widthOf(*mDocument)) {
        scrollPosBase.x += (safeAreaRect.size.width - widthOf(*mDocument)) / 2;
        mDocument->setLeft(int(scrollPosBase.x));
    }
    scrollPosBase.y = safeAreaRect.origin.y;
    if (contentsCenterVertically && safeAreaRect.size.height > heightOf(*mDocument)) {
        scrollPosBase.y += (safeAreaRect.size.height - heightOf(*mDocument)) / 2;
        mDocument->setTop(int(scrollPosBase.y));
    }
}

// Inside the insets and the clip canvas, off the bars that show (an overlaying bar covers the
// document while it shows).
NSRect VqScrollView::visibleArea() const {
    const auto& [T, L, B, R] = insets;
    const KIVO::NSScroller& v = *m_vScrollbar;
    const KIVO::NSScroller& h = *m_hScrollBar;
    const double left = std::max(L, leftOf(*m_clipView));
    const double top = std::max(T, topOf(*m_clipView));
    double right = std::min(Width() - R, leftOf(*m_clipView) + widthOf(*m_clipView));
    double bottom = std::min(Height() - B, topOf(*m_clipView) + heightOf(*m_clipView));
    if (v.Visible())
        right = std::min(right, leftOf(v));
    if (h.Visible())
        bottom = std::min(bottom, topOf(h));
    return NSMakeRect(left, top, std::max(right - left, 0.0), std::max(bottom - top, 0.0));
}

rendo::Ref<rendo::core::Size> VqScrollView::contentSize() const {
    return rendo::New<rendo::core::Size>(widthOf(*m_clipView), heightOf(*m_clipView));
}

void VqScrollView::updateScrollBars() {
    placement();
    if (!mDocument || mDocument->Handle() == 0)
        return;
    KIVO::NSScroller& v = *m_vScrollbar;
    KIVO::NSScroller& h = *m_hScrollBar;
    v.setMaximum(std::int64_t(std::max(heightOf(*mDocument) - heightOf(v), 0.0)));
    if (v.value() > v.maximum())
        v.setValue(v.maximum());
    v.setPageStep(std::int64_t(heightOf(*m_clipView) * 0.3));
    h.setMaximum(std::int64_t(std::max(widthOf(*mDocument) - widthOf(h), 0.0)));
    if (h.value() > h.maximum())
        h.setValue(h.maximum());
    h.setPageStep(std::int64_t(widthOf(*m_clipView) * 0.3));
}

void VqScrollView::noteSelectionOffset() {
    selectionRectOffset = NSMakePoint(leftOf(*m_selectionRect) - leftOf(*mDocument),
                                      topOf(*m_selectionRect) - topOf(*mDocument));
}

void VqScrollView::restoreSelectionOffset() {
    m_selectionRect->setTop(int(topOf(*mDocument) + selectionRectOffset.y));
    m_selectionRect->setLeft(int(leftOf(*mDocument) + selectionRectOffset.x));
}

// The document at its resting place for the bar's value, the highlight with it.
void VqScrollView::scrollValueChanged(bool vertical) {
    if (m_scrollThief->Visible() || !mDocument || mDocument->Handle() == 0)
        return;
    noteSelectionOffset();
    if (vertical) {
        mDocument->setTop(int(scrollPosBase.y - double(m_vScrollbar->value())));
        m_selectionRect->setTop(int(topOf(*mDocument) + selectionRectOffset.y));
    } else {
        mDocument->setLeft(int(scrollPosBase.x - double(m_hScrollBar->value())));
        m_selectionRect->setLeft(int(leftOf(*mDocument) + selectionRectOffset.x));
    }
}

void VqScrollView::scrollerStyleChanged(const rendo::Ref<KIVO::NSScroller>& scroller) {
    if (scroller && scroller->Visible())
        updateLayout();
}

void VqScrollView::resetScroll() {
    m_vScrollbar->setValue(0);
    m_hScrollBar->setValue(0);
    resetListScroll(mDocument, true);
    if (mDocument) {
        m_vScrollbar->setMaximum(std::int64_t(std::max(heightOf(*mDocument) - heightOf(*m_vScrollbar), 0.0)));
        m_hScrollBar->setMaximum(std::int64_t(std::max(widthOf(*mDocument) - widthOf(*m_hScrollBar), 0.0)));
        id view = mDocument->nativeView();
        objc::send<void>(view, "setNeedsDisplay:"_sel, YES);
        objc::send<void>(view, "updateLayer"_sel);
    }
    KIVO::NSViewInvalidate(nativeView());
}
