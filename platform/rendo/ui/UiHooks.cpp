// Connects AppKit to the framework at load: exceptions escaping messages that Qt's event loop
// delivered become the application's unhandled exceptions, and -[NSApplication terminate:] asks
// the application to quit.

#include "platform/cocoa/appkit/AppKitHooks.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/system/UnhandledException.h"

#include <QCoreApplication>

namespace rendo {

namespace {

void quitApplication() {
    if (auto application = Application::instance())
        application->Quit();
    else
        QCoreApplication::quit();
}

struct AppKitHooks {
    AppKitHooks() {
        cocoa::setExceptionReporter(&reportUnhandledException);
        cocoa::setTerminateHook(&quitApplication);
    }
};

const AppKitHooks s_hooks;

} // namespace

} // namespace rendo
