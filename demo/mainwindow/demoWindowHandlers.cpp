// The handlers the main window attaches to its controls' events, by control in creation order, one
// line each: `handle(m_control->Event, this, &demoWindow::control_Event);`. Controls without a handler
// keep their events to themselves.

#include "demo/mainwindow/ControlPlacing.h"
#include "demo/mainwindow/demoWindow.h"
#include "demo/mainwindow/demoWindowToolbar.h"
#include "demo/pages/fileinspection/demoStartPage.h"

void demoWindow::attachHandlers() {
    using demo::handle;
    handle(m_sourceBarScrollView->Open, this, &demoWindow::sourceBarScrollView_Open);
    handle(m_sourceList->Open, this, &demoWindow::sourceList_Open);
    handle(m_sourceList->Change, this, &demoWindow::sourceList_Change);
    handle(m_PagePanel1->Change, this, &demoWindow::PagePanel1_Change);

    m_startPage->attachHandlers();

    handle(m_VqStackView1->scrollChanged, this, &demoWindow::VqStackView1_scrollChanged);
    handle(m_SVBorder->Action, this, &demoWindow::SVBorder_Action);
    handle(m_VqStackView2->Open, this, &demoWindow::VqStackView2_Open);
    handle(m_SVBackground->Open, this, &demoWindow::SVBackground_Open);
    handle(m_SVBackground->Change, this, &demoWindow::SVBackground_Change);
    handle(m_SVAnimation->Open, this, &demoWindow::SVAnimation_Open);
    handle(m_SVAnimation->Change, this, &demoWindow::SVAnimation_Change);
    handle(m_svInsertRow->Action, this, &demoWindow::svInsertRow_Action);
    handle(m_SVAnimates->Action, this, &demoWindow::SVAnimates_Action);
    handle(m_svAppendRow->Action, this, &demoWindow::svAppendRow_Action);
    handle(m_SVAnimationTiming->Open, this, &demoWindow::SVAnimationTiming_Open);
    handle(m_SVAnimationTiming->Change, this, &demoWindow::SVAnimationTiming_Change);
    handle(m_SVInsertAnimation->Open, this, &demoWindow::SVInsertAnimation_Open);
    handle(m_SVInsertAnimation->Change, this, &demoWindow::SVInsertAnimation_Change);

    // Toolbar, sidebar icons and window-level switches
    handle(m_sourceList->UpdateIcons, this, &demoWindow::sourceList_updateIcons);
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
