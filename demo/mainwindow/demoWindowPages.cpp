// Page switching: displayPage makes the page of an identifier (demoPages.h) and puts it in the page
// area. Each form replaces only its own kind, so the last page of each kind stays, hidden, until one
// of the same kind replaces it or the window closes.
//
// The yields after each row, item and cursor well give way to the framework's cooperative threads;
// on the main thread, where this runs, they do nothing, so no event and no input gets in mid-switch.

#include "demo/mainwindow/demoWindow.h"

#include "bridge/core/CooperativeYield.h"
#include "demo/mainwindow/PageScrolling.h"
#include "demo/mainwindow/demoPages.h"
#include "demo/mainwindow/demoStackViewPanel.h"
#include "demo/pages/fileinspection/demoStartPage.h"
#include "demo/pages/flexdemo/iconGridHeader.h"
#include "demo/pages/gallery/pageCheatSheet.h"
#include "demo/pages/information/SystemInfoRows.h"
#include "demo/pages/services/VqCursorWell.h"
#include "demo/pages/services/cursorDemoPage.h"
#include "demo/pages/services/pageAppNap.h"
#include "demo/pages/text/pageTextArea.h"
#include "demo/windows/toolbarPlayground.h"
#include "kit/controls/VqPartialToolbar.h"
#include "kit/flexview/VqFlexView.h"
#include "kit/native/VqScrollView.h"
#include "kit/stackview/VqStackView.h"
#include "platform/rendo/core/JSONItem.h"
#include "platform/rendo/ui/Canvas.h"
#include "platform/rendo/ui/controls/PagePanel.h"

#include <algorithm>

namespace {

using Justify = VqFlexView::VqFlexViewJustifyValue;
using Items = std::vector<rendo::Ref<VqFlexViewItem>>;
using Rows = std::vector<rendo::Ref<VqStackViewItem>>;

constexpr std::int64_t kStartPanel = 0;
constexpr std::int64_t kRowsPanel = 2;
constexpr std::int64_t kStackViewDemoPanel = 3;
constexpr std::int64_t kHostedPagePanel = 4;
constexpr std::int64_t kItemsPanel = 5;

// The system cursors of the cursors page, in display order: NSCursor's class methods.
constexpr const char* kPageCursorNames[] = {
    "arrowCursor",
    "contextualMenuCursor",
    "closedHandCursor",
    "crosshairCursor",
    "disappearingItemCursor",
    "dragCopyCursor",
    "dragLinkCursor",
    "IBeamCursor",
    "openHandCursor",
    "operationNotAllowedCursor",
    "pointingHandCursor",
    "resizeDownCursor",
    "resizeLeftCursor",
    "resizeLeftRightCursor",
    "resizeRightCursor",
    "resizeUpCursor",
    "resizeUpDownCursor",
    "IBeamCursorForVerticalLayout",
};

rendo::Ref<iconGridHeader> newGroupHeader(const rendo::String& caption) {
    auto header = rendo::New<iconGridHeader>(caption);
    header->setVisible(true);
    return header;
}

// A header and the 18 cursor wells, centred without spacing, then a header and the cursor demo. Each
// header keeps its group's items, which it hides and shows.
Items cursorPageItems(VqFlexView& flex) {
    Items items;
    auto header = newGroupHeader("macOS Cursors");
    items.push_back(header);
    for (const char* name : kPageCursorNames) {
        auto well = rendo::New<VqCursorWell>();
        well->setCursor(name);
        items.push_back(well);
        header->items.push_back(well);
        bridge::yieldToOtherThreads();
    }
    flex.cellSpacingHorizontal = 0.0;
    flex.setJustifyContent(Justify::center);
    header = newGroupHeader("Demo UI");
    items.push_back(header);
    auto demoPage = rendo::New<cursorDemoPage>();
    items.push_back(demoPage);
    header->items.push_back(demoPage);
    return items;
}

} // namespace

void demoWindow::displayPage(pageID page) {
    Rows rows;
    Items items;
    rendo::Ref<rendo::ContainerControl> container;
    const int topInset = pageTopInset();
    m_VqFlexView1->cellSpacingHorizontal = 12.0;
    m_VqFlexView1->setJustifyContent(Justify::spaceEvenly);
    if (std::int64_t(page) < 0 || std::int64_t(page) >= kDemoPageCount)
        return;

    switch (demo::formOfPage(page)) {
    case demo::pageForm::panel:
        if (page == pageID::splashScreen)
            m_startPage->scrollToTopLeft();
        else
            m_stackViewPanel->scrollToTopLeft();
        m_PagePanel1->setValue(page == pageID::splashScreen ? kStartPanel : kStackViewDemoPanel);
        break;
    case demo::pageForm::container:
        container = demo::newContainer(page);
        if (rendo::IsA<pageTextArea>(container)) {
            if (!taSettings)
                taSettings = rendo::New<rendo::JSONItem>("{}");
            rendo::Cast<pageTextArea>(container)->setSettings(taSettings);
        }
        break;
    case demo::pageForm::rows:
        displayPageSystemInfo(rows);
        break;
    case demo::pageForm::items:
        items = page == pageID::cursors ? cursorPageItems(*m_VqFlexView1) : demo::newItems(page);
        break;
    case demo::pageForm::gallery:
        displayGallery(topInset);
        break;
    case demo::pageForm::window:
        toolbarPlayground()->Show();
        break;
    }

    if (container)
        embedPageContainer(container, topInset);
    else if (!rows.empty())
        showPageRows(rows, topInset);
    else if (!items.empty())
        showPageItems(items, topInset);
}

void demoWindow::displayPageSystemInfo(Rows& rows) {
    information::appendSystemInfoRows(rows);
}

// The gallery and every container page lie in the page scroller, in scrollDocument: the last one
// shown is the current container, so the next one closes it.
void demoWindow::displayGallery(int topInset) {
    hostPage(rendo::New<pageCheatSheet>(), topInset, false);
}

void demoWindow::embedPageContainer(const rendo::Ref<rendo::ContainerControl>& container, int topInset) {
    hostPage(container, topInset, true);
}

// A page keeps at least the size it was designed at: squeezed into a smaller page area, its locked
// controls would be pushed off its edges with nothing to bring them back. A page that stretches
// (lists, text areas, flex views) fills a larger area; the gallery keeps its size and is centred.
// Pages are designed a little wider than the page area of a window at its default size, which their
// locks follow: a page that stretches squeezes to that area, so that no page there scrolls sideways.
void demoWindow::hostPage(const rendo::Ref<rendo::ContainerControl>& page, int topInset, bool stretches) {
    if (currentContainer && currentContainer != page)
        currentContainer->close();
    currentContainer = page;
    m_pageDesignWidth = stretches ? std::min(page->Width(), defaultPageAreaWidth()) : page->Width();
    m_pageDesignHeight = page->Height();
    m_pageStretches = stretches;
    m_scrollDocument->setWidth(m_pageDesignWidth);
    m_scrollDocument->setHeight(m_pageDesignHeight);
    page->EmbedWithin(m_scrollDocument, 0, 0, -1, -1);
    m_scrollViewOnPagePanel->insets.top = topInset;
    m_scrollViewOnPagePanel->updateLayout();
    m_scrollViewOnPagePanel->setDocument(m_scrollDocument);
    demo::scrollToTopLeft(*m_scrollViewOnPagePanel);
    fitHostedPage();
    m_PagePanel1->setValue(kHostedPagePanel);
}

// The page scroller's area across a window of the default width, beside its vertical bar.
int demoWindow::defaultPageAreaWidth() const {
    const auto& bar = *m_scrollViewOnPagePanel->vScrollbar();
    return kDefaultWidth - m_PagePanel1->Left() - (bar.overlaysContent() ? 0 : bar.Width());
}

// The hosted page against the page scroller's area, at every size of the window; the page is sized
// with scrollDocument, whatever edges it locks.
void demoWindow::fitHostedPage() {
    if (!currentContainer || m_scrollViewOnPagePanel->document() != m_scrollDocument)
        return;
    demo::fitDocument(*m_scrollViewOnPagePanel, *m_scrollDocument, m_pageDesignWidth, m_pageDesignHeight,
                      m_pageStretches);
    if (m_pageStretches) {
        currentContainer->setWidth(m_scrollDocument->Width());
        currentContainer->setHeight(m_scrollDocument->Height());
    }
}

// The rows drop into place, or appear at once while the window drives itself (opening, restoring).
void demoWindow::showPageRows(const Rows& rows, int topInset) {
    m_VqStackView1->deleteAllItems();
    m_VqStackView1->insets.top = topInset;
    for (const auto& row : rows) {
        m_VqStackView1->append(row, false);
        bridge::yieldToOtherThreads();
    }
    m_PagePanel1->setValue(kRowsPanel);
    if (updating)
        m_VqStackView1->temporarilyDisableAnimation();
    else
        m_VqStackView1->animateAllRowsIn(VqStackView::VqStackViewAnimationValue::dropDown);
}

void demoWindow::showPageItems(const Items& items, int topInset) {
    m_VqFlexView1->deleteAllItems();
    m_VqFlexView1->insets.top = topInset;
    for (const auto& item : items) {
        m_VqFlexView1->append(item);
        bridge::yieldToOtherThreads();
    }
    m_PagePanel1->setValue(kItemsPanel);
}

// A change of panel lays the start page out again, and the stack-view demo makes its rows on its
// first showing.
void demoWindow::PagePanel1_Change() {
    updateLayout();
    m_stackViewPanel->pagePanelChanged();
    if (m_PagePanel1->Value() != kItemsPanel)
        itemsLeftScreen();
}

// The items stay in the flex view, unseen, until an items page replaces them; an App Nap activity
// started there must not outlive the person's view of it.
void demoWindow::itemsLeftScreen() {
    for (const auto& item : m_VqFlexView1->items)
        if (auto appNap = std::dynamic_pointer_cast<pageAppNap>(item))
            appNap->stopActivity();
}
