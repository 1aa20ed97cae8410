#pragma once

// The movie player window. So far it keeps its movie file and shows the file's name; the player view
// comes with the movie player's own work. It uses the shared main menu bar and takes part in window
// restoration without a record of its own.

#include "app/restoration/VqRestorableWindow.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/ui/Window.h"
#include "platform/rendo/ui/controls/Label.h"

class quicktimePlayerWindow : public rendo::Window, public VqRestorableWindow {
public:
    quicktimePlayerWindow();

    // Takes a readable movie file as the window's document; False with the reason otherwise.
    bool openMovie(const rendo::Ref<rendo::FolderItem>& file, rendo::String& error);

    // The window's document: the represented file, named in the title, and in Recent Items (except
    // while windows are being restored at launch).
    rendo::Ref<rendo::FolderItem> file() const { return m_file; }
    void setFile(const rendo::Ref<rendo::FolderItem>& file);

    // VqRestorableWindow
    rendo::Ref<rendo::JSONItem> storeData() override { return nullptr; }
    rendo::String classIdentifier() override { return "quicktimePlayerWindow"; }
    void restoreData(const rendo::Ref<rendo::JSONItem>&, bool&) override {}
    bool doNotRestore() override { return false; }

private:
    rendo::Ref<rendo::Label> m_name;
    rendo::Ref<rendo::FolderItem> m_file;
};
