#pragma once

// The application's main document window. So far it holds a text area showing its document, a text
// file; its sidebar, toolbar and pages come with the main window's own work. It uses the shared main
// menu bar and takes part in window restoration with an empty record.

#include "app/restoration/VqRestorableWindow.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/ui/Window.h"
#include "platform/rendo/ui/textarea/TextArea.h"

class demoWindow : public rendo::Window, public VqRestorableWindow {
public:
    demoWindow();

    // Reads the text file into the document; False with the reason when it cannot be read.
    bool openFile(const rendo::Ref<rendo::FolderItem>& file, rendo::String& error);

    // The window's document: its title comes from the file's display name, the file becomes the
    // represented file and joins Recent Items (except while windows are being restored at launch).
    rendo::Ref<rendo::FolderItem> file() const { return m_file; }
    void setFile(const rendo::Ref<rendo::FolderItem>& file);

    const rendo::Ref<rendo::TextArea>& textArea() const { return m_text; }

    // VqRestorableWindow
    rendo::Ref<rendo::JSONItem> storeData() override;
    rendo::String classIdentifier() override { return "demoWindow"; }
    void restoreData(const rendo::Ref<rendo::JSONItem>& data, bool& closeIt) override;
    bool doNotRestore() override { return false; }

private:
    rendo::Ref<rendo::TextArea> m_text;
    rendo::Ref<rendo::FolderItem> m_file;
};
