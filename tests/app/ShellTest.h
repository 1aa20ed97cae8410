#pragma once

// Shared fixture of the shell's tests: the demo's classes registered, the canvas hooks installed,
// the demo's Info.plist as the main bundle's, an App made by early start-up and registered with its
// menu handlers, every dialog answered by a driver that records it, window restoration idle, and
// every window closed at the end.

#include "app/restoration/VqWindowRestoration.h"
#include "app/shell/App.h"
#include "app/shell/Startup.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/hooks/RendoCanvasDelegates.h"
#include "demo/DemoRegistration.h"
#include "kit/notifications/vqNotificationCenter.h"
#include "kit/util/ManagedMenus.h"
#include "platform/cocoa/foundation/system/NSBundle.h"
#include "platform/rendo/dialogs/DialogDriver.h"
#include "platform/rendo/system/MainThread.h"
#include "platform/rendo/system/System.h"
#include "tests/support/DebugLog.h"
#include "tests/support/TestFolder.h"
#include "tests/ui/AppKitTest.h"

#include <QGuiApplication>

#include <filesystem>
#include <string>
#include <vector>

namespace kivo::test {

class ShellTest : public AppKitTest {
protected:
    ShellTest() {
        Foundation::init();
        AppKit::init();
        // Installed for good by the application's start-up; the main window's switch needs them.
        RendoCanvasDelegates::init();
        useDemoBundle();
        rendo::System::clearDebugLog();
        clearTestFolder("app");
        vqNotificationCenter::resetForTesting();
        VqWindowRestoration::resetForTesting();
        rendo::setDialogDriver([this](const rendo::DialogRequest& request) {
            dialogs.push_back(request);
            return rendo::DialogAnswer { .button = dialogButton };
        });
        rendo::Application::registerInstance(application);
        ApplicationAddMenuHandlers(*application);
    }
    ~ShellTest() override {
        while (application->WindowCount() > 0)
            if (!application->Window(0)->closeForQuit())
                break;
        processEvents();
        // As at a quit: a window still waiting for its deferred show is in no window list, and would
        // otherwise show up in the next test.
        rendo::finishMainThreadWork();
        rendo::setDialogDriver(nullptr);
        rendo::Application::registerInstance(nullptr);
        cocoa::setMainBundleForTesting({});
        vqNotificationCenter::resetForTesting();
        KIVO::managedMenuItems().resize(m_registered);
    }

    // A fresh folder of this test's own.
    static std::filesystem::path folder() { return testFolder("app"); }

    // The restoration file of the demo's bundle identifier.
    static std::filesystem::path restorationFile() {
        return sandboxHome() / ".local/share/com.brenwick.kivo/VqWindowRestoration.json";
    }

    // The desktop makes another application active, as when the person switches away.
    static void deactivate() {
        emit qApp->applicationStateChanged(Qt::ApplicationActive);
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    }

    rendo::Ref<class App> application = startShell();
    rendo::DialogButton dialogButton { rendo::DialogButton::Action };
    std::vector<rendo::DialogRequest> dialogs;

private:
    // The demo registers its classes before early start-up makes the application, as the program does.
    static rendo::Ref<class App> startShell() {
        demo::registerWithShell();
        return app::newAppInstance();
    }

    static void useDemoBundle() {
        auto bundle = sandboxHome() / "app" / "KIVO.app";
        std::filesystem::create_directories(bundle / "Contents");
        std::filesystem::copy_file(kivo::test::sourceRoot() / "demo/program/Info.plist",
                                   bundle / "Contents" / "Info.plist",
                                   std::filesystem::copy_options::overwrite_existing);
        cocoa::setMainBundleForTesting(bundle);
    }

    std::size_t m_registered = KIVO::managedMenuItems().size();
};

} // namespace kivo::test
