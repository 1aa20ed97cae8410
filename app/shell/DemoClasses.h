#pragma once

// What the shell makes of the demo application without knowing its classes. The demo sits above the
// shell (its windows install the shell's menu bar and listen to its notifications), so it registers
// its classes here before the application starts: the document window classes that open files and
// come back by class identifier at the next launch, the single preferences window and the captions
// of the File and Edit menus.

#include "platform/rendo/core/String.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/ui/Window.h"

#include <functional>
#include <vector>

namespace app {

struct DocumentWindowClass {
    // The name window restoration records ("demoWindow").
    rendo::String classIdentifier;
    // The type identifier of the files it opens ("public.text"); OpenDocument offers a file to the
    // classes in the order they were registered.
    rendo::String contentType;
    // A new window of the class, built but not shown.
    std::function<rendo::Ref<rendo::Window>()> make;
    // Loads the file into a window that `make` made and makes it the window's document; False with
    // the reason in `error`.
    std::function<bool(const rendo::Ref<rendo::Window>&, const rendo::Ref<rendo::FolderItem>&,
                       rendo::String& error)>
        openFile;
};

// A localisable caption: the text for a language code ("" for the user's language).
using Caption = rendo::String (*)(const rendo::String& language);

struct MenuCaptions {
    Caption kFileNew;
    Caption kFileOpen;
    Caption kFileClose;
    Caption kFileSave;
    Caption kFileDuplicate;
    Caption kFileSaveAs;
    Caption kShowInFinder;
    Caption kEditPasteAndMatchStyle;
    Caption kEditSelectAll;
    Caption kEditPreferences;
};

struct DemoClasses {
    std::vector<DocumentWindowClass> documentWindows;
    // The open preferences window, or a new one.
    std::function<rendo::Ref<rendo::Window>()> preferencesWindow;
    MenuCaptions captions;
};

void setDemoClasses(DemoClasses classes);
// UnsupportedOperationException before the demo registered its classes.
const DemoClasses& demoClasses();
// The registered class of that identifier; nullptr when none.
const DocumentWindowClass* documentWindowClass(const rendo::String& classIdentifier);

} // namespace app
