// The main window's document: its state and file, reading, writing, saving through a save dialog and
// autosaving.

#include "demo/mainwindow/demoWindow.h"

#include "app/restoration/VqWindowRestoration.h"
#include "app/shell/FileTypeGroup1.h"
#include "bridge/core/AppKitAccessors.h"
#include "bridge/support/ErrorMessages.h"
#include "bridge/support/FileNames.h"
#include "bridge/wrappers/OSObject.h"
#include "bridge/wrappers/folderitemReference.h"
#include "demo/mainwindow/AutosaveFiles.h"
#include "kit/util/AppFolders.h"
#include "kit/util/DocumentWindows.h"
#include "kit/util/FileProperties.h"
#include "kit/util/OpenRecent.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/NumberText.h"
#include "platform/rendo/dialogs/FileDialogs.h"
#include "platform/rendo/files/BinaryStream.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/files/TextOutputStream.h"

#include <cerrno>

namespace {

constexpr std::int64_t kDocumentReadChunk = 64 * 1024;

// Reads the file to its end a piece at a time, keeping nothing. Only a regular file is read: a pipe
// or a device could block or never end. IOException when it cannot be read.
void readDocumentThrough(const rendo::Ref<rendo::FolderItem>& file) {
    auto original = file->Resolve();
    if (original->Exists() && !KIVO::isRegularFile(original))
        throw rendo::IOException("Cannot read \"" + original->NativePath() + "\": it is not a regular file.",
                                 EINVAL);
    auto stream = rendo::BinaryStream::Open(file);
    while (std::int64_t(stream->Read(kDocumentReadChunk).bytes().size()) == kDocumentReadChunk) {
    }
    stream->Close();
}

// The extension of autosave files: the first of the document type's (".text").
rendo::String autosaveExtension() {
    return FileTypeGroup1::Text()->extensionList().front();
}

} // namespace

void demoWindow::setState(documentState state) {
    m_state = state;
    switch (state) {
    case documentState::saved:
        setContentsChanged(false);
        break;
    case documentState::modified:
    case documentState::autosaved:
        setContentsChanged(true);
        break;
    }
}

rendo::Ref<rendo::FolderItem> demoWindow::file() const {
    return m_file ? m_file->folderitemValue() : nullptr;
}

void demoWindow::setFile(const rendo::Ref<rendo::FolderItem>& file) {
    m_file = rendo::New<bridge::folderitemReference>(file, true);
    m_document = bridge::OSObject::adopting<bridge::OSObject>(KIVO::NSDocumentCreateFromFolderItem(file));
    KIVO::setNSDocument(std::static_pointer_cast<rendo::Window>(shared_from_this()), m_document->Handle());
    setTitle(file->DisplayName());
    if (VqWindowRestoration::status() != VqWindowRestoration::restoring)
        KIVO::NSDocumentAddToRecentItems(m_document->Handle());
}

bool demoWindow::openFile(const rendo::Ref<rendo::FolderItem>& file, rendo::String& error) {
    try {
        readDocumentThrough(file);
        return true;
    } catch (const rendo::IOException& failure) {
        error = "Failed to read file: " + rendo::Str(failure.ErrorNumber()) + " " + failure.Message();
        return false;
    }
}

// The window keeps no contents, so writing is making sure the file is there and can be written:
// appending nothing creates a missing file and leaves an existing one as it is.
bool demoWindow::writeData(const rendo::Ref<rendo::FolderItem>& file, rendo::String& error) {
    try {
        rendo::TextOutputStream::Append(file)->Close();
        return true;
    } catch (const rendo::IOException& failure) {
        error = failure.Message();
        return false;
    }
}

bool demoWindow::autoSave(rendo::String& error) {
    if (m_state != documentState::modified)
        return true;
    if (!AppKit::NSCloseAlwaysConfirmsChanges()) {
        if (auto document = file(); document && writeData(document, error)) {
            setState(documentState::saved);
            return true;
        }
    }
    if (!ensureAutoSaveFile(error) || !writeData(m_autoSaveFile, error))
        return false;
    setState(documentState::autosaved);
    return true;
}

// Once chosen, the file is kept (whether or not it exists) until a save removes it.
bool demoWindow::ensureAutoSaveFile(rendo::String& error) {
    if (m_autoSaveFile)
        return true;
    auto folder = KIVO::folderAutoSave(rendo::App(), error);
    if (!folder)
        return false;
    m_autoSaveFile = demo::firstFreeAutosaveFile(folder, Title(), autosaveExtension());
    return true;
}

void demoWindow::removeAutoSaveFile() {
    if (m_autoSaveFile && m_autoSaveFile->Exists())
        m_autoSaveFile->Remove();
}

bool demoWindow::performSaveWithDialog(rendo::Ref<rendo::FolderItem> file) {
    if (!file) {
        auto dialog = rendo::New<rendo::SaveFileDialog>();
        dialog->setFilter(".txt");
        dialog->setSuggestedFileName(KIVO::nameWithoutExtension(demo::fileNameFromTitle(Title())) + ".txt");
        file = dialog->ShowModalWithin(shared_from_this());
        if (!file)
            return false;
    }
    rendo::String error;
    if (!writeData(file, error)) {
        KIVO::msgBoxError("Unable to save the file", error, "demoWindow.performSaveWithDialog", nullptr);
        return false;
    }
    setState(documentState::saved);
    setFile(file);
    if (m_autoSaveFile && m_autoSaveFile->Exists()) {
        // Saved over its own autosave file (chosen in the dialog), the document keeps it.
        if (!(*m_autoSaveFile == *file))
            m_autoSaveFile->Remove();
        m_autoSaveFile = nullptr;
    }
    return true;
}
