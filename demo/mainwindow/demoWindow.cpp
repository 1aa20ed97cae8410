#include "demo/mainwindow/demoWindow.h"

#include "app/menus/MainMenuBar.h"
#include "demo/DocumentFile.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/files/TextInputStream.h"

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

bool demoWindow::openFile(const rendo::Ref<rendo::FolderItem>& file, rendo::String& error) {
    try {
        auto stream = rendo::TextInputStream::Open(file);
        m_text->setText(stream->ReadAll());
        return true;
    } catch (const rendo::IOException& failure) {
        error = failure.Message();
        return false;
    }
}

void demoWindow::setFile(const rendo::Ref<rendo::FolderItem>& file) {
    m_file = file;
    if (file)
        demo::showDocumentFile(*this, file);
}

// The main window's record (page, splitter, document state) comes with its own work; an empty one
// keeps the window in the file and brings it back.
rendo::Ref<rendo::JSONItem> demoWindow::storeData() {
    return rendo::New<rendo::JSONItem>("{}");
}

void demoWindow::restoreData(const rendo::Ref<rendo::JSONItem>&, bool&) {}
