#include "demo/windows/quicktimePlayerWindow.h"

#include "app/menus/MainMenuBar.h"
#include "bridge/support/FileNames.h"
#include "demo/DocumentFile.h"
#include "kit/util/FileTypes.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/files/BinaryStream.h"

quicktimePlayerWindow::quicktimePlayerWindow()
    : rendo::Window(rendo::FrameTypes::Document)
    , m_name(rendo::New<rendo::Label>()) {
    setTitle("Movie");
    setWidth(640);
    setHeight(400);
    setMenuBar(MainMenuBar::instance());
    m_name->setLeft(20);
    m_name->setTop(20);
    m_name->setWidth(600);
    m_name->setHeight(20);
    m_name->setLockRight(true);
    AddControl(m_name);
}

bool quicktimePlayerWindow::openMovie(const rendo::Ref<rendo::FolderItem>& file, rendo::String& error) {
    if (!KIVO::UTTypeConformsTo(KIVO::UTI(file), { "public.movie" })) {
        error = std::string("\"").append(file->DisplayName().str()).append("\" is not a movie.");
        return false;
    }
    try {
        rendo::BinaryStream::Open(file, false);
    } catch (const rendo::IOException& failure) {
        error = failure.Message();
        return false;
    }
    setFile(file);
    return true;
}

void quicktimePlayerWindow::setFile(const rendo::Ref<rendo::FolderItem>& file) {
    m_file = file;
    if (!file)
        return;
    m_name->setText(file->DisplayName());
    demo::showDocumentFile(*this, file);
}
