// VqStackView: construction of the children, the view's own framework events and drag and drop.

#include "kit/stackview/VqStackView.h"

#include "bridge/core/AppKitShared.h"
#include "kit/native/NSScroller.h"
#include "kit/native/VqDropRing.h"
#include "kit/stackview/StackViewSupport.h"
#include "kit/util/ViewHelpers.h"
#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/rendo/graphics/Graphics.h"
#include "platform/rendo/ui/Window.h"

VqStackView::VqStackView() {
    Paint.keep();
    Resized.keep();
    Resizing.keep();
    MouseWheel.keep();
    setWidth(300);
    setHeight(600);
    setLockLeft(true);
    setLockTop(true);
    setTransparent(true);
    setAllowFocus(false);
    setAllowFocusRing(false);
    buildChildren();
    wireChildren();
    // Content takes its place now, as opening would: rows appended before the view opens are made
    // at their width, and opening resizes none of them.
    mUpdateBorder();
}

VqStackView::~VqStackView() {
    stackview::releaseRetained(m_backgroundColorUser);
    stackview::dropOwnedView(m_contentBackground);
    clearRowbackgrounds();
}

NSRect VqStackView::sight() const {
    const double top = std::max(double(m_content->Top()), insets.top);
    return NSMakeRect(m_content->Left(), top, m_content->Width(),
                      std::max(0.0, m_content->Top() + m_content->Height() - top));
}

void VqStackView::buildChildren() {
    m_content = KIVO::makeNamedChild<rendo::Canvas>("content", 1, 1, 283, 598);
    KIVO::setLocks(*m_content, true, true, true, true);
    m_content->setTransparent(true);
    m_content->setTabIndex(0);
    AddControl(m_content);
    scrollIntoSightWithin(*m_content);

    m_altRowFillerPre = KIVO::makeNamedChild<rendo::Canvas>("altRowFillerPre", 1, 1, 283, 300);
    m_altRowFillerPost = KIVO::makeNamedChild<rendo::Canvas>("altRowFillerPost", 1, 313, 283, 32);
    for (const auto& filler : { m_altRowFillerPre, m_altRowFillerPost }) {
        KIVO::setLocks(*filler, true, true, true, false);
        AddControl(filler);
        filler->setParent(m_content);
    }

    m_vScrollbar = KIVO::makeNamedChild<KIVO::NSScroller>("vScrollbar", 284, 1, 15, 598);
    KIVO::setLocks(*m_vScrollbar, false, true, true, true);
    m_vScrollbar->setMinimum(0);
    m_vScrollbar->setMaximum(100);
    m_vScrollbar->setValue(0);
    m_vScrollbar->setLineStep(1);
    m_vScrollbar->setPageStep(20);
    m_vScrollbar->setLiveScroll(true);
    m_vScrollbar->setTabIndex(1);
    m_vScrollbar->setStyle(AppKit::NSScrollerStyleValue::Automatic);
    AddControl(m_vScrollbar);

    m_dropRing = KIVO::makeNamedChild<VqDropRing>("dropRing", 13, -149, 32, 32);
    KIVO::setLocks(*m_dropRing, true, true, false, false);
    m_dropRing->setTransparent(true);
    m_dropRing->setCornerRadius(0);
    m_dropRing->setInset(0);
    m_dropRing->setShouldDraw(false);
    m_dropRing->setMode(0);
    AddControl(m_dropRing);

    m_scrollThief = makeScrollThief(0, -141);
    m_scrollThief->setTabIndex(2);
    AddControl(m_scrollThief);
}

// The children are owned by the view and go with it, so their handlers may hold it unguarded.
void VqStackView::wireChildren() {
    m_content->Open = [this] { objc::send<void>(m_content->nativeView(), "setWantsLayer:"_sel, BOOL(YES)); };
    m_content->Paint = [this](rendo::Ref<rendo::Graphics>, std::vector<rendo::Ref<rendo::Rect>>) {
        contentPaint();
    };
    m_content->MouseDown = [](int, int) { return false; };
    m_content->DragEnter = [this](rendo::Ref<rendo::DragItem> item, int action) {
        return dragEntered(item, action);
    };
    m_content->DragExit = [this](rendo::Ref<rendo::DragItem> item, int action) {
        dragEnded();
        rendo::RectControl::onDragExit(std::move(item), action);
    };
    m_content->DropObject = [this](rendo::Ref<rendo::DragItem> item, int action) {
        dragEnded();
        rendo::RectControl::onDropObject(std::move(item), action);
    };
    m_altRowFillerPre->Open = [this] { fillerOpened(m_altRowFillerPre, true); };
    m_altRowFillerPost->Open = [this] { fillerOpened(m_altRowFillerPost, false); };
    m_vScrollbar->styleChanged = [this] { scrollerStyleChanged(); };
    m_vScrollbar->ValueChanged = [this] { scrollerValueChanged(); };
    m_scrollThief->MouseWheel = [this](int, int, int, int) { return handleMouseWheel(); };
}

void VqStackView::acceptFileDrop(const rendo::String& fileType) {
    m_content->AcceptFileDrop(fileType);
}

void VqStackView::onOpen() {
    setTransparent(true);
    setCollapsed(rendo::New<rendo::JSONItem>());
    objc::send<void>(nativeView(), "setWantsLayer:"_sel, BOOL(YES));
    insets.bottom = 20.0;
    auto self = weak_from_this();
    ContainerControl::onOpen();
    if (self.expired())
        return;
    m_isReady = true;
    m_altRowFillerPre->setWidth(m_content->Width());
    m_altRowFillerPost->setWidth(m_content->Width());
    m_scrollThief->setLeft(0);
    m_scrollThief->setTop(0);
    m_scrollThief->setWidth(Width());
    m_scrollThief->setHeight(Height());
    m_scrollThief->setLockRight(true);
    m_scrollThief->setLockBottom(true);
    mUpdateBorder();
    updateLayout("VqStackView.Open", false, false);
}

void VqStackView::onClose() {
    stackview::releaseRetained(m_backgroundColorUser);
    ContainerControl::onClose();
}

// Content lies over the whole view and is transparent, so the view paints whenever content is shown
// again; a pass that waited for that runs here too.
void VqStackView::onPaint(rendo::Ref<rendo::Graphics> g, std::vector<rendo::Ref<rendo::Rect>>) {
    contentPaint();
    if (!m_drawsBorder)
        return;
    objc::send<void>(AppKit::NSColor_seperatorColorToUse, "set"_sel);
    NSFrameRectWithWidth(NSMakeRect(0, 0, g->Width(), g->Height()), 1.0);
}

void VqStackView::onResized() {
    scrollerResized();
}

void VqStackView::onResizing() {
    scrollerResized();
}

// The rows follow content's width through their locks; only the scroller and the lower filler change.
void VqStackView::scrollerResized() {
    m_vScrollbar->setMaximum(std::int64_t(std::max(0.0, m_contentHeight - m_content->Height())));
    m_vScrollbar->setPageStep(m_content->Height());
    if (m_altRowFillerPost->Visible())
        updatePostAltRowbackground();
}

bool VqStackView::onMouseWheel(int, int, int, int) {
    return handleMouseWheel();
}

bool VqStackView::onDragEnter(rendo::Ref<rendo::DragItem> item, int action) {
    return dragEntered(item, action);
}

void VqStackView::onDragExit(rendo::Ref<rendo::DragItem> item, int action) {
    dragEnded();
    rendo::RectControl::onDragExit(std::move(item), action);
}

void VqStackView::onDropObject(rendo::Ref<rendo::DragItem> item, int action) {
    dragEnded();
    rendo::RectControl::onDropObject(std::move(item), action);
}

// Both routes outline content's view, which does not scroll, so the ring stays put under the rows.
bool VqStackView::dragEntered(const rendo::Ref<rendo::DragItem>& item, int action) {
    return offerDragThenRing(
        *this, [&] { return rendo::RectControl::onDragEnter(item, action); }, *m_dropRing,
        m_content->nativeView());
}

void VqStackView::dragEnded() {
    m_dropRing->hide();
}
