#include "demo/DemoRegistration.h"

#include "app/shell/DemoClasses.h"
#include "demo/mainwindow/demoWindow.h"
#include "demo/windows/preferencesWindow.h"
#include "demo/windows/quicktimePlayerWindow.h"
#include "demo/windows/templateStrings.h"

namespace demo {

namespace {

bool openText(const rendo::Ref<rendo::Window>& window, const rendo::Ref<rendo::FolderItem>& file,
              rendo::String& error) {
    auto main = rendo::Cast<demoWindow>(window);
    if (!main->openFile(file, error))
        return false;
    main->setFile(file);
    return true;
}

bool openMovie(const rendo::Ref<rendo::Window>& window, const rendo::Ref<rendo::FolderItem>& file,
               rendo::String& error) {
    return rendo::Cast<quicktimePlayerWindow>(window)->openMovie(file, error);
}

} // namespace

void registerWithShell() {
    app::DemoClasses classes;
    classes.documentWindows = {
        { "demoWindow", "public.text", [] { return rendo::Ref<rendo::Window>(rendo::New<demoWindow>()); },
          &openText },
        { "quicktimePlayerWindow", "public.movie",
          [] { return rendo::Ref<rendo::Window>(rendo::New<quicktimePlayerWindow>()); }, &openMovie },
    };
    classes.preferencesWindow = [] { return rendo::Ref<rendo::Window>(preferencesWindow()); };
    classes.captions = {
        &templateStrings::kFileNew,       &templateStrings::kFileOpen,
        &templateStrings::kFileClose,     &templateStrings::kFileSave,
        &templateStrings::kFileDuplicate, &templateStrings::kFileSaveAs,
        &templateStrings::kShowInFinder,  &templateStrings::kEditPasteAndMatchStyle,
        &templateStrings::kEditSelectAll, &templateStrings::kEditPreferences,
    };
    app::setDemoClasses(std::move(classes));
}

} // namespace demo
