// VqFlexView: the children, the view's own framework events, the background style and border,
// resizing, the scroller's style and drag and drop.

#include "kit/flexview/VqFlexView.h"

#include "bridge/appkit/AppKitViews.h"
#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/AppKitShared.h"
#include "kit/native/NSScroller.h"
#include "kit/native/VqDropRing.h"
#include "kit/util/ViewHelpers.h"
#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/system/Timer.h"

namespace {

// A view that follows its superview's width and height.
constexpr NSInteger kWidthAndHeightSizable = 18;
// addSubview:positioned:relativeTo: below the other view.
constexpr NSInteger kOrderedBelow = -1;

} // namespace

VqFlexView::VqFlexView() {
    Paint.keep();
    Resizing.keep();
    MouseWheel.keep();
    setWidth(300);
    setHeight(300);
    setTransparent(true);
    setAllowFocus(false);
    buildChildren();
    wireChildren();
}

VqFlexView::~VqFlexView() {
    if (m_baseRow) {
        objc::send<void>(m_baseRow, "removeFromSuperview"_sel);
        objc_release(m_baseRow);
    }
}

void VqFlexView::buildChildren() {
    m_clipView = KIVO::makeNamedChild<rendo::Canvas>("clipView", 1, 1, 283, 298);
    KIVO::setLocks(*m_clipView, true, true, true, true);
    m_clipView->setTransparent(true);
    m_clipView->setDoubleBuffer(false);
    m_clipView->setAllowFocus(false);
    AddControl(m_clipView);
    scrollIntoSightWithin(*m_clipView);

    m_documentView = KIVO::makeNamedChild<rendo::Canvas>("documentView", 21, 21, 243, 100);
    KIVO::setLocks(*m_documentView, true, true, true, false);
    m_documentView->setTransparent(true);
    m_documentView->setAllowFocus(false);
    AddControl(m_documentView);
    m_documentView->setParent(m_clipView);

    m_vScrollbar = KIVO::makeNamedChild<KIVO::NSScroller>("vScrollbar", 284, 1, 15, 298);
    KIVO::setLocks(*m_vScrollbar, false, true, true, true);
    m_vScrollbar->setStyle(AppKit::NSScrollerStyleValue::Automatic);
    m_vScrollbar->setMinimum(0);
    m_vScrollbar->setMaximum(100);
    m_vScrollbar->setValue(0);
    m_vScrollbar->setLineStep(1);
    m_vScrollbar->setPageStep(20);
    m_vScrollbar->setLiveScroll(true);
    AddControl(m_vScrollbar);

    m_hScrollbar = KIVO::makeNamedChild<KIVO::NSScroller>("hScrollbar", 1, 284, 283, 15);
    KIVO::setLocks(*m_hScrollbar, true, false, true, true);
    m_hScrollbar->setStyle(AppKit::NSScrollerStyleValue::Automatic);
    m_hScrollbar->setMinimum(0);
    m_hScrollbar->setMaximum(0);
    m_hScrollbar->setValue(0);
    m_hScrollbar->setLineStep(1);
    m_hScrollbar->setLiveScroll(true);
    m_hScrollbar->setVisible(false);
    AddControl(m_hScrollbar);

    m_updateTimer = rendo::New<rendo::Timer>();
    m_updateTimer->setPeriod(1);
    m_updateTimer->setRunMode(rendo::Timer::RunModes::Off);

    m_dropRing = KIVO::makeNamedChild<VqDropRing>("dropRing", 13, -149, 32, 32);
    KIVO::setLocks(*m_dropRing, true, true, false, false);
    m_dropRing->setCornerRadius(0);
    m_dropRing->setInset(0);
    m_dropRing->setMode(0);
    m_dropRing->setShouldDraw(false);
    AddControl(m_dropRing);

    m_scrollThief = makeScrollThief(0, -119);
    AddControl(m_scrollThief);
}

// The children are owned by the view and go with it, so their handlers may hold it unguarded.
void VqFlexView::wireChildren() {
    m_clipView->DragEnter = [this](rendo::Ref<rendo::DragItem> item, int action) {
        return dragEntered(item, action, DropRoute::clipView);
    };
    m_clipView->DragExit = [this](rendo::Ref<rendo::DragItem> item, int action) { onDragExit(item, action); };
    m_clipView->DropObject = [this](rendo::Ref<rendo::DragItem> item, int action) {
        onDropObject(item, action);
    };
    m_documentView->Open = [this] {
        id view = m_documentView->nativeView();
        objc::send<void>(view, "setWantsLayer:"_sel, BOOL(YES));
        objc::send<void>(view, "setCanDrawSubviewsIntoLayer:"_sel, BOOL(YES));
        objc::send<void>(view, "setLayerContentsRedrawPolicy:"_sel, NSInteger(2));
    };
    m_vScrollbar->styleChanged = [this] { scrollerStyleChanged(); };
    m_vScrollbar->ValueChanged = [this] { scrollerValueChanged(); };
    // A legacy bar along the bottom takes room from the content, so its style reaches the range.
    m_hScrollbar->styleChanged = [this] {
        if (m_hScrollbar->Visible())
            updateLayout(false);
    };
    m_hScrollbar->ValueChanged = [this] {
        if (m_documentView->Left() != documentLeftAtScroll())
            m_documentView->setLeft(documentLeftAtScroll());
    };
    m_updateTimer->Action = [this] { updateLayout(false); };
    m_scrollThief->MouseWheel = [this](int, int, int, int) { return handleMouseWheel(); };
}

void VqFlexView::acceptFileDrop(const rendo::String& fileType) {
    m_clipView->AcceptFileDrop(fileType);
}

// The style is applied again now that the box can be made; the owner's Open may still change it all.
void VqFlexView::onOpen() {
    setTransparent(true);
    contentPadding = Foundation::NSEdgeInsets { 10, 10, 10, 10 };
    setBackgroundStyle(m_style);
    ContainerControl::onOpen();
}

void VqFlexView::runPendingPass() {
    if (m_awaitingLayoutUpdate == 1)
        updateLayoutInternal(false);
    else if (m_awaitingLayoutUpdate == 2)
        updateLayoutInternal(true);
}

// A pass still pending runs before anything inside the view draws (a window that draws at once). The
// border: always for Solid, in Transparent only while the system asks for more contrast.
void VqFlexView::onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>>) {
    runPendingPass();
    if (m_style == VqFlexViewStyleValue::Transparent &&
        !objc::send<BOOL>(AppKit::NSWorkspaceSharedWorkspace,
                          "accessibilityDisplayShouldIncreaseContrast"_sel))
        return;
    objc::send<void>(AppKit::NSColor_seperatorColorToUse, "set"_sel);
    NSFrameRectWithWidth(NSMakeRect(0, 0, g->Width(), g->Height()), 1.0);
}

void VqFlexView::setBackgroundStyle(VqFlexViewStyleValue style) {
    m_style = style;
    const int border = style != VqFlexViewStyleValue::Transparent ? 1 : 0;
    m_clipView->setLeft(border);
    m_clipView->setTop(border);
    m_clipView->setHeight(Height() - 2 * border);
    m_vScrollbar->setLeft(Width() - m_vScrollbar->Width() - border);
    m_vScrollbar->setTop(m_clipView->Top());
    m_vScrollbar->setHeight(m_clipView->Height());
    m_clipView->setWidth(clipWidthForScroller());
    m_hScrollbar->setLeft(m_clipView->Left());
    m_hScrollbar->setTop(Height() - m_hScrollbar->Height() - border);
    m_hScrollbar->setWidth(m_clipView->Width());
    if (border == 1 && isOpen()) {
        if (!m_baseRow)
            makeBaseRow();
        else
            objc::send<void>(m_baseRow, "setHidden:"_sel, BOOL(NO));
    } else if (border == 0 && m_baseRow) {
        objc::send<void>(m_baseRow, "setHidden:"_sel, BOOL(YES));
    }
    Invalidate(true);
}

// The opaque box behind clipView of the Solid style, in the first alternating row colour.
void VqFlexView::makeBaseRow() {
    id fill = objc::send<id>(AppKit::NSColor_alternatingContentBackgroundColors(), "objectAtIndex:"_sel,
                             NSUInteger(0));
    m_baseRow =
        AppKit::NSBoxCreate(NSMakeRect(1.0, 1.0, Width() - 2, Height() - 2), kWidthAndHeightSizable, fill);
    objc::send<void>(nativeView(), "addSubview:positioned:relativeTo:"_sel, m_baseRow, kOrderedBelow,
                     m_clipView->nativeView());
}

int VqFlexView::clipWidthForScroller() const {
    const double edge = m_vScrollbar->overlaysContent()
                            ? KIVO::right(rendo::Ref<rendo::RectControl>(m_vScrollbar))
                            : double(m_vScrollbar->Left());
    return int(edge - m_clipView->Left());
}

void VqFlexView::onResized() {
    resizeSteps();
}

void VqFlexView::onResizing() {
    resizeSteps();
}

void VqFlexView::resizeSteps() {
    syncScrollerRange();
    auto self = weak_from_this();
    rendo::ContainerControl::onResized();
    if (self.expired())
        return;
    updateLayout(false);
}

// A bar reaches `range` points in pages of `page`, and shows only while there is something to reach.
void VqFlexView::syncScroller(KIVO::NSScroller& bar, std::int64_t range, int page) {
    if (bar.maximum() != range)
        bar.setMaximum(range);
    if (bar.PageStep() != page)
        bar.setPageStep(page);
    if (bar.Visible() != (range > 0))
        bar.setVisible(range > 0);
}

void VqFlexView::syncScrollerRange() {
    if (!m_contentRect)
        return;
    // The horizontal bar first: whether it shows decides the vertical range.
    syncScroller(*m_hScrollbar, std::int64_t(std::max(0.0, m_widestItem - m_contentRect->width)),
                 m_clipView->Width());
    syncScroller(*m_vScrollbar, std::int64_t(verticalRange()), m_clipView->Height());
}

// A pinned header covers the content's top: what scrolls under it is out of sight (Shift+Tab left an
// item's ring under the header).
NSRect VqFlexView::sight() const {
    double top = std::max(double(m_clipView->Top()), insets.top);
    if (currentHeader && currentHeader->Visible())
        top += currentHeader->Height();
    return NSMakeRect(m_clipView->Left(), top, m_clipView->Width(),
                      std::max(0.0, m_clipView->Top() + m_clipView->Height() - top));
}

// A legacy bar along the bottom covers the content's last points, which the range then reaches.
double VqFlexView::verticalRange() const {
    const bool legacyBarBelow = m_hScrollbar->Visible() && !m_hScrollbar->overlaysContent();
    const double shown = m_contentRect->height - (legacyBarBelow ? m_hScrollbar->Height() : 0);
    return std::max(0.0, m_contentHeight - shown);
}

int VqFlexView::documentLeftAtScroll() const {
    return int(m_clipView->Left() + insets.left + contentPadding.left) - int(m_hScrollbar->Value());
}

void VqFlexView::scrollerStyleChanged() {
    const int width = clipWidthForScroller();
    if (width == m_clipView->Width())
        return;
    m_clipView->setWidth(width);
    m_hScrollbar->setWidth(width);
    updateLayout(true);
}

void VqFlexView::scrollerValueChanged() {
    if (!m_updating)
        setScrollPosition(double(m_vScrollbar->value()));
}

bool VqFlexView::onMouseWheel(int, int, int, int) {
    return handleMouseWheel();
}

bool VqFlexView::onDragEnter(rendo::Ref<rendo::DragItem> item, int action) {
    return dragEntered(item, action, DropRoute::flexView);
}

void VqFlexView::onDragExit(rendo::Ref<rendo::DragItem> item, int action) {
    m_dropRing->hide();
    rendo::RectControl::onDragExit(std::move(item), action);
}

void VqFlexView::onDropObject(rendo::Ref<rendo::DragItem> item, int action) {
    m_dropRing->hide();
    rendo::RectControl::onDropObject(std::move(item), action);
}

// A drag over clipView rings the whole view; one that reaches the view itself rings clipView.
bool VqFlexView::dragEntered(const rendo::Ref<rendo::DragItem>& item, int action, DropRoute route) {
    return offerDragThenRing(
        *this, [&] { return rendo::RectControl::onDragEnter(item, action); }, *m_dropRing,
        route == DropRoute::clipView ? nativeView() : m_clipView->nativeView());
}

void VqFlexView::forwardSelectionChanged() {
    onSelectionChanged();
}
