#pragma once

// The application's main document window. So far it holds a text area; its sidebar, toolbar and pages
// come with the main window's own work. It uses the shared main menu bar.

#include "app/restoration/VqRestorableWindow.h"
#include "bridge/wrappers/OSObject.h"
#include "bridge/wrappers/folderitemReference.h"
#include "demo/mainwindow/documentState.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/ui/Window.h"
#include "platform/rendo/ui/textarea/TextArea.h"

class demoWindow : public rendo::Window, public VqRestorableWindow {
public:
    demoWindow();

    const rendo::Ref<rendo::TextArea>& textArea() const { return m_text; }

private:
    rendo::Ref<rendo::TextArea> m_text;

    // Document model: one plain-text document, its unsaved-changes state and its autosave file
    // (demoWindowDocument.cpp); the restoration record (demoWindowRestoration.cpp).
public:
    documentState state() const { return m_state; }
    // Also sets the window's ContentsChanged: False for saved, True for modified and autosaved.
    void setState(documentState state);
    // The document's file, by the path it had when it was set (a later move is not followed); Nil
    // for an untitled document.
    rendo::Ref<rendo::FolderItem> file() const;
    // Makes the file the window's document: its NSDocument, its display name as title and, unless
    // windows are being restored at launch, an entry in Open Recent. NilObjectException for Nil.
    void setFile(const rendo::Ref<rendo::FolderItem>& file);

    // Reads the file through, without keeping it (the window holds no contents); False with "Failed to
    // read file: <error number> <message>" for a file that cannot be read or is no regular file.
    virtual bool openFile(const rendo::Ref<rendo::FolderItem>& file, rendo::String& error);
    // Writes the document to the file: makes it exist (empty when missing; an existing file stays as
    // it is). False with the reason when that fails.
    virtual bool writeData(const rendo::Ref<rendo::FolderItem>& file, rendo::String& error);
    // Saves a modified document in place, or else into the autosave folder as "<Title> (n).text";
    // True when nothing needed writing or the document was written, else False with the reason.
    virtual bool autoSave(rendo::String& error);
    // Saves to the file, or with Nil to the file a save dialog on this window asks for; True when the
    // save is done. A failure is shown as "Unable to save the file"; a cancelled dialog answers False.
    virtual bool performSaveWithDialog(rendo::Ref<rendo::FolderItem> file);

    // VqRestorableWindow
    rendo::Ref<rendo::JSONItem> storeData() override;
    rendo::String classIdentifier() override { return "demoWindow"; }
    void restoreData(const rendo::Ref<rendo::JSONItem>& data, bool& closeIt) override;
    bool doNotRestore() override { return false; }

private:
    // Chooses the autosave file when there is none yet; False with the reason when the system has no
    // autosave folder.
    bool ensureAutoSaveFile(rendo::String& error);
    void removeAutoSaveFile();
    void adoptAutoSaveFile(const rendo::String& nativePath);

    documentState m_state { documentState::saved };
    rendo::Ref<bridge::folderitemReference> m_file;
    // The window's NSDocument; AppKit leaves keeping it to whoever made it.
    rendo::Ref<bridge::OSObject> m_document;
    rendo::Ref<rendo::FolderItem> m_autoSaveFile;
};
