// The handlers the main window attaches to its controls' events, by control in creation order, one
// line each: `handle(m_control->Event, this, &demoWindow::control_Event);`. Controls without a handler
// keep their events to themselves.

#include "demo/mainwindow/ControlPlacing.h"
#include "demo/mainwindow/demoSidebarPanel.h"
#include "demo/mainwindow/demoStackViewPanel.h"
#include "demo/mainwindow/demoWindow.h"
#include "demo/mainwindow/demoWindowToolbar.h"
#include "demo/pages/fileinspection/demoStartPage.h"

void demoWindow::attachHandlers() {
    using demo::handle;
    m_sidebarPanel->attachHandlers();
    handle(m_PagePanel1->Change, this, &demoWindow::PagePanel1_Change);

    m_startPage->attachHandlers();

    handle(m_VqStackView1->scrollChanged, this, &demoWindow::VqStackView1_scrollChanged);
    m_stackViewPanel->attachHandlers();

    // Toolbar, sidebar icons and window-level switches
    handle(m_demoWindowToolbar1->Open, this, &demoWindow::demoWindowToolbar1_Open);
    handle(m_demoWindowToolbar1->Action, this, &demoWindow::demoWindowToolbar1_Action);
    handle(m_NSSearchField1->performSearchEvent, this, &demoWindow::NSSearchField1_performSearch);
    handle(m_editView->Pressed, this, &demoWindow::editView_Pressed);
    handle(m_editView->Open, this, &demoWindow::editView_Open);
    handle(m_tbThemeSelector->Change, this, &demoWindow::tbThemeSelector_Change);
    handle(m_tbThemeSelector->Open, this, &demoWindow::tbThemeSelector_Open);
    handle(m_toolbarDelegate->itemForIdentifier, this, &demoWindow::toolbarDelegate_itemForIdentifier);
    handle(m_VqFlexView1->Open, this, &demoWindow::VqFlexView1_Open);
    handle(m_VqFlexView1->scrollchanged, this, &demoWindow::VqFlexView1_scrollchanged);
    handle(m_VqFlexView1->headerChanged, this, &demoWindow::VqFlexView1_headerChanged);
    handle(m_solidWindow->Action, this, &demoWindow::solidWindow_Action);
    handle(m_VqWC->updated, this, &demoWindow::VqWC_updated);
}
