#include "platform/rendo/app/Application.h"
#include "platform/rendo/menus/MenuItem.h"

#include <QCoreApplication>

namespace rendo {

QuitMenuItem::QuitMenuItem()
    : MenuItem(Role::Quit) {}

bool QuitMenuItem::performDefaultCommand() {
    if (auto application = Application::instance())
        application->Quit();
    else
        QCoreApplication::quit();
    return true;
}

PrefsMenuItem::PrefsMenuItem()
    : MenuItem(Role::Preferences) {}

ApplicationMenuItem::ApplicationMenuItem()
    : MenuItem(Role::Application) {}

} // namespace rendo
