// The handlers the main window attaches to its controls' events, by control in creation order, one
// line each: `handle(m_control->Event, &demoWindow::control_Event);`. Controls without a handler
// keep their events to themselves.

#include "demo/mainwindow/demoWindow.h"

void demoWindow::attachHandlers() {
    handle(m_sourceBarScrollView->Open, &demoWindow::sourceBarScrollView_Open);
    handle(m_sourceList->Open, &demoWindow::sourceList_Open);
    handle(m_sourceList->Change, &demoWindow::sourceList_Change);
    handle(m_PagePanel1->Change, &demoWindow::PagePanel1_Change);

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
}
