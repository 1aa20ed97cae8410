#include "demo/mainwindow/demoWindow.h"

#include "app/menus/MainMenuBar.h"

demoWindow::demoWindow()
    : rendo::Window(rendo::FrameTypes::Document)
    , m_text(rendo::New<rendo::TextArea>()) {
    setTitle("Untitled");
    setWidth(800);
    setHeight(560);
    setMinimumWidth(400);
    setMinimumHeight(300);
    setMenuBar(MainMenuBar::instance());
    m_text->setWidth(800);
    m_text->setHeight(560);
    m_text->setLockLeft(true);
    m_text->setLockTop(true);
    m_text->setLockRight(true);
    m_text->setLockBottom(true);
    AddControl(m_text);
}
