// The handlers the main window attaches to its controls' events, by control in creation order, one
// line each: `handle(m_control->Event, &demoWindow::control_Event);`. Controls without a handler
// keep their events to themselves.

#include "demo/mainwindow/demoWindow.h"
#include "demo/mainwindow/demoWindowToolbar.h"
#include "demo/pages/fileinspection/VqSplashScreenDragHelper.h"

void demoWindow::attachHandlers() {
    handle(m_sourceBarScrollView->Open, &demoWindow::sourceBarScrollView_Open);
    handle(m_sourceList->Open, &demoWindow::sourceList_Open);
    handle(m_sourceList->Change, &demoWindow::sourceList_Change);
    handle(m_PagePanel1->Change, &demoWindow::PagePanel1_Change);

    handle(m_VqSplashScreenDragHelper1->Open, &demoWindow::VqSplashScreenDragHelper1_Open);
    handle(m_VqSplashScreenDragHelper1->DragEnter, &demoWindow::VqSplashScreenDragHelper1_DragEnter);
    handle(m_VqSplashScreenDragHelper1->DragOver, &demoWindow::VqSplashScreenDragHelper1_DragOver);
    handle(m_VqSplashScreenDragHelper1->DragEnded, &demoWindow::VqSplashScreenDragHelper1_DragEnded);
    handle(m_VqSplashScreenDragHelper1->DropObject, &demoWindow::VqSplashScreenDragHelper1_DropObject);
    handle(m_splashIcon->Open, &demoWindow::splashIcon_Open);
    handle(m_splashInfo->Open, &demoWindow::splashInfo_Open);
    handle(m_splashInfo->KeyDown, &demoWindow::splashInfo_KeyDown);

    handle(m_VqStackView1->scrollChanged, &demoWindow::VqStackView1_scrollChanged);
    handle(m_SVBorder->Action, &demoWindow::SVBorder_Action);
    handle(m_VqStackView2->Open, &demoWindow::VqStackView2_Open);
    handle(m_SVBackground->Open, &demoWindow::SVBackground_Open);
    handle(m_SVBackground->Change, &demoWindow::SVBackground_Change);
    handle(m_SVAnimation->Open, &demoWindow::SVAnimation_Open);
    handle(m_SVAnimation->Change, &demoWindow::SVAnimation_Change);
    handle(m_svInsertRow->Action, &demoWindow::svInsertRow_Action);
    handle(m_SVAnimates->Action, &demoWindow::SVAnimates_Action);
    handle(m_svAppendRow->Action, &demoWindow::svAppendRow_Action);
    handle(m_SVAnimationTiming->Open, &demoWindow::SVAnimationTiming_Open);
    handle(m_SVAnimationTiming->Change, &demoWindow::SVAnimationTiming_Change);
    handle(m_SVInsertAnimation->Open, &demoWindow::SVInsertAnimation_Open);
    handle(m_SVInsertAnimation->Change, &demoWindow::SVInsertAnimation_Change);

    // Toolbar, sidebar icons and window-level switches
    handle(m_sourceList->UpdateIcons, &demoWindow::sourceList_updateIcons);
    handle(m_demoWindowToolbar1->Open, &demoWindow::demoWindowToolbar1_Open);
    handle(m_demoWindowToolbar1->Action, &demoWindow::demoWindowToolbar1_Action);
    handle(m_NSSearchField1->performSearchEvent, &demoWindow::NSSearchField1_performSearch);
    handle(m_editView->Pressed, &demoWindow::editView_Pressed);
    handle(m_editView->Open, &demoWindow::editView_Open);
    handle(m_tbThemeSelector->Change, &demoWindow::tbThemeSelector_Change);
    handle(m_tbThemeSelector->Open, &demoWindow::tbThemeSelector_Open);
    handle(m_toolbarDelegate->itemForIdentifier, &demoWindow::toolbarDelegate_itemForIdentifier);
    handle(m_VqFlexView1->Open, &demoWindow::VqFlexView1_Open);
    handle(m_VqFlexView1->scrollchanged, &demoWindow::VqFlexView1_scrollchanged);
    handle(m_VqFlexView1->headerChanged, &demoWindow::VqFlexView1_headerChanged);
    handle(m_solidWindow->Action, &demoWindow::solidWindow_Action);
    handle(m_VqWC->updated, &demoWindow::VqWC_updated);
}
