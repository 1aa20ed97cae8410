// The handlers the main window attaches to its controls' events, by control in creation order, one
// line each: `handle(m_control->Event, &demoWindow::control_Event);`. Controls without a handler
// keep their events to themselves.

#include "demo/mainwindow/demoWindow.h"

void demoWindow::attachHandlers() {
    handle(m_sourceBarScrollView->Open, &demoWindow::sourceBarScrollView_Open);
    handle(m_sourceList->Open, &demoWindow::sourceList_Open);
    handle(m_sourceList->Change, &demoWindow::sourceList_Change);
    handle(m_PagePanel1->Change, &demoWindow::PagePanel1_Change);
}
