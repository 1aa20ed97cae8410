// The sidebar: the page rows, built once when the list opens, and its selection, which is the only
// road to a page. The page panel's change lays the start page out again.

#include "demo/mainwindow/demoWindow.h"

#include "demo/mainwindow/demoSidebarRows.h"

namespace {
// Empty space kept below the sidebar's last row.
constexpr double kSidebarBottomInset = 20.0;
} // namespace

// The inset is stored before the list becomes the scroll view's document, which lays it out.
void demoWindow::sourceBarScrollView_Open() {
    m_sourceBarScrollView->insets.bottom = kSidebarBottomInset;
    m_sourceBarScrollView->setDocument(m_sourceList);
}

void demoWindow::sourceList_Open() {
    demo::appendSidebarRows(*m_sourceList);
    m_sourceList->updateHeight(false);
    m_sourceList->rowAttributes(0)->setControl(m_ProgressWheel1);
}

// No selection and header rows (which carry no tag) leave the page as it is.
void demoWindow::sourceList_Change() {
    if (m_sourceList->ListIndex() == -1)
        return;
    if (m_sourceList->RowTag(m_sourceList->ListIndex()).IsNull())
        return;
    displayPage(pageID(m_sourceList->RowTag(m_sourceList->ListIndex()).IntegerValue()));
}

void demoWindow::PagePanel1_Change() {
    updateLayout();
}
