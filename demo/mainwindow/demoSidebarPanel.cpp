// The sidebar: its controls, the page rows, built once when the list opens, and its selection, which
// is the only road to a page.

#include "demo/mainwindow/demoSidebarPanel.h"

#include "demo/mainwindow/ControlPlacing.h"
#include "demo/mainwindow/demoSidebarRows.h"
#include "demo/mainwindow/demoWindow.h"
#include "demo/mainwindow/sidebarIcons.h"
#include "kit/lists/VqSourceList.h"
#include "kit/native/NSSearchField.h"
#include "kit/native/VqScrollView.h"
#include "kit/native/VqSidebar.h"
#include "platform/rendo/core/JSONItem.h"
#include "platform/rendo/ui/controls/ProgressWheel.h"

#include <algorithm>

namespace {
// Empty space kept below the sidebar's last row.
constexpr double kSidebarBottomInset = 20.0;
// The search field's least distance to the content's top, and the list's below the field.
constexpr int kSidebarMargin = 20;
// Below the window's chrome, which the content lies under, the search field keeps room for its focus
// ring (3 points) and a point more: placed right at the chrome, its ring's top lay under the menu bar.
constexpr int kSearchBelowChrome = 4;
} // namespace

demoSidebarPanel::demoSidebarPanel(demoWindow& window)
    : m_window(window) {
    using namespace demo::lock;
    m_sidebar = demo::addPlaced<VqSidebar>(window, "sidebar", { 0, 0, 222, 600, L | T | B, 0 });
    m_sidebar->setTransparent(true);
    m_sidebar->setUseVibrancy(true);

    m_sidebarSearch =
        demo::addInside<KIVO::NSSearchField>(m_sidebar, "sidebarSearch", { 20, 42, 182, 22, L | T, 0 });
    m_sidebarSearch->setStringValue("");
    demo::setSearchField(*m_sidebarSearch, "", false);
    m_sidebarSearch->setCentersPlaceholder(false);
    m_sidebarSearch->setAppStoreStyle(false);

    m_sourceBarScrollView =
        demo::addPlaced<VqScrollView>(window, "sourceBarScrollView", { 0, 95, 222, 505, L | T | B, 1 });
    m_sourceBarScrollView->setTransparent(true);
    m_sourceBarScrollView->setScrollbarVertically(true);
    m_sourceBarScrollView->setScrollbarHorizontally(false);
    m_sourceBarScrollView->setScrollbarStyle(AppKit::NSScrollerStyleValue::Automatic);
    m_sourceBarScrollView->setSelectionBackground(VqScrollView::selectionBackgroundValue::Vibrant);
    m_sourceBarScrollView->setSelectionStyle(VqScrollView::selectionStyleValue::Auto);
    m_sourceBarScrollView->hPadding = 0;
    m_sourceBarScrollView->setScrollingLineStep(0);
    m_sourceBarScrollView->contentsCenterHorizontally = false;
    m_sourceBarScrollView->contentsCenterVertically = false;

    // Column count and row height stay the class's own: the size mode sets the rows' height.
    m_sourceList = demo::addPlaced<VqSourceList>(window, "sourceList", { 10, 114, 202, 462, L | T | R, 0 });
    m_sourceList->setSize(VqSourceList::listsizeValues::System);
    m_sourceList->setHasHeading(false);
    m_sourceList->setBorder(false);
    m_sourceList->setScrollBarVertical(true);
    m_sourceList->setAllowAutoHideScrollbars(true);
    m_sourceList->setAllowExpandableRows(false);
    m_sourceList->setVibrantLabels(false);
    m_sourceList->setHighlightRowID(0);
    m_sourceList->updateHeightDenied = false;
}

void demoSidebarPanel::attachHandlers() {
    using demo::handle;
    handle(m_sourceBarScrollView->Open, this, &demoSidebarPanel::sourceBarScrollView_Open);
    handle(m_sourceList->Open, this, &demoSidebarPanel::sourceList_Open);
    handle(m_sourceList->Change, this, &demoSidebarPanel::sourceList_Change);
    handle(m_sourceList->UpdateIcons, this, &demoSidebarPanel::sourceList_updateIcons);
}

void demoSidebarPanel::placeBelowToolbar(int toolbarInset) {
    m_sidebarSearch->setTop(std::max(toolbarInset + kSearchBelowChrome, kSidebarMargin));
    m_sourceBarScrollView->setTop(int(KIVO::bottom(m_sidebarSearch) + kSidebarMargin));
    m_sourceBarScrollView->setHeight(m_window.Height() - m_sourceBarScrollView->Top());
}

void demoSidebarPanel::storeSelectedPage(rendo::JSONItem& record) const {
    const std::int64_t row = m_sourceList->ListIndex();
    if (row >= 0 && !m_sourceList->RowTag(row).IsNull())
        record.setValue("lastPageID", m_sourceList->RowTag(row).IntegerValue());
}

void demoSidebarPanel::selectPageRow(std::int64_t page) {
    for (std::int64_t row = 0; row < m_sourceList->ListCount(); ++row) {
        const rendo::Variant tag = m_sourceList->RowTag(row);
        if (!tag.IsNull() && tag.IntegerValue() == page) {
            m_sourceList->setListIndex(row);
            return;
        }
    }
}

// The inset is stored before the list becomes the scroll view's document, which lays it out.
void demoSidebarPanel::sourceBarScrollView_Open() {
    m_sourceBarScrollView->insets.bottom = kSidebarBottomInset;
    m_sourceBarScrollView->setDocument(m_sourceList);
}

void demoSidebarPanel::sourceList_Open() {
    demo::appendSidebarRows(*m_sourceList);
    m_sourceList->updateHeight(false);
    m_sourceList->rowAttributes(0)->setControl(m_window.ProgressWheel1());
}

void demoSidebarPanel::sourceList_Change() {
    if (m_sourceList->ListIndex() == -1)
        return;
    if (m_sourceList->RowTag(m_sourceList->ListIndex()).IsNull())
        return;
    m_window.displayPage(demoPageID(m_sourceList->RowTag(m_sourceList->ListIndex()).IntegerValue()));
}

void demoSidebarPanel::sourceList_updateIcons() {
    demo::updateSidebarIcons(m_sourceList);
}
