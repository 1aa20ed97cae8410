#include "app/shell/Startup.h"

#include "app/menus/MainMenuBar.h"
#include "app/shell/App.h"
#include "app/shell/FileTypeGroup1.h"
#include "platform/rendo/app/RunApplication.h"

namespace app {

rendo::Ref<class ::App> newAppInstance() {
    FileTypeGroup1::initialise();
    auto application = rendo::New<class ::App>();
    // The version numbers come from the bundle; the version text stays empty, so the kit's version
    // string is made from the numbers.
    auto version = application->versionInfo();
    version.shortVersion = "";
    application->setVersionInfo(version);
    application->setMenuBar(MainMenuBar::instance());
    return application;
}

int runKIVO(int argc, char** argv) {
    rendo::ApplicationOptions options;
    options.addMenuHandlers = &ApplicationAddMenuHandlers;
    return rendo::runApplication(
        argc, argv, [] { return newAppInstance(); }, options);
}

} // namespace app
