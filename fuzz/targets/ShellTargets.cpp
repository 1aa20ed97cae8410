// Targets for what the demo reads at launch: the window restoration record, and documents handed to
// the application as the file manager hands them.

#include "fuzz/Targets.h"

#include "app/restoration/appKitWindowRestora.h"
#include "app/shell/App.h"
#include "app/shell/Startup.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/hooks/RendoCanvasDelegates.h"
#include "demo/DemoRegistration.h"
#include "demo/mainwindow/demoWindow.h"
#include "platform/cocoa/foundation/system/NSBundle.h"
#include "platform/objc/AutoreleasePool.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/dialogs/DialogDriver.h"
#include "platform/rendo/system/MainThread.h"
#include "platform/rendo/ui/Screen.h"
#include "platform/rendo/ui/Window.h"
#include "tests/support/Harness.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <array>

namespace kivo::fuzz {

namespace {

constexpr qint64 kDeferredCallsWait = 40;

// The demo's application for one input, made as the program makes it, with the demo's Info.plist as
// the main bundle's and every dialog answered with its default button. At the end every window it
// left is checked and closed, its changes dropped, and the application goes away with them.
class DemoShell {
public:
    explicit DemoShell(const char* target)
        : m_target(target) {
        [[maybe_unused]] static const bool prepared = [] {
            Foundation::init();
            AppKit::init();
            RendoCanvasDelegates::init();
            const auto bundle = test::sandboxHome() / "fuzz" / "KIVO.app";
            std::filesystem::create_directories(bundle / "Contents");
            std::filesystem::copy_file(test::sourceRoot() / "demo/program/Info.plist",
                                       bundle / "Contents/Info.plist",
                                       std::filesystem::copy_options::overwrite_existing);
            cocoa::setMainBundleForTesting(bundle);
            return true;
        }();
        rendo::setDialogDriver([](const rendo::DialogRequest&) {
            return rendo::DialogAnswer { .button = rendo::DialogButton::Action };
        });
        demo::registerWithShell();
        application = app::newAppInstance();
        rendo::Application::registerInstance(application);
    }
    DemoShell(const DemoShell&) = delete;
    DemoShell& operator=(const DemoShell&) = delete;
    ~DemoShell() {
        closeWindows();
        // As the program does when its loop ends: a deferred call still pending goes unrun while the
        // application exists, with the window it would have shown.
        rendo::finishMainThreadWork();
        rendo::setDialogDriver(nullptr);
        rendo::Application::registerInstance(nullptr);
        application = nullptr;
        releaseWhatTheLoopWould();
    }

    rendo::Ref<class App> application;

private:
    // The application's loop drains the pool at each turn and deletes the widgets handed to
    // deleteLater; outside a running loop Qt keeps those until asked, so each input's windows stayed.
    void releaseWhatTheLoopWould() {
        m_pool.drain();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Every window left shows at a size to use. A window whose showing was deferred shows first, so
    // that it is closed with the others; one that a busy machine showed only after the others were
    // closed is closed in a further round (it used to go with the application, never closed).
    void closeWindows() {
        for (runDeferredCalls(); application->WindowCount() > 0; runDeferredCalls())
            closeEach();
    }

    void closeEach() {
        auto screen = rendo::Screen(0);
        while (application->WindowCount() > 0) {
            auto window = std::dynamic_pointer_cast<rendo::Window>(application->Window(0));
            if (window && window->Visible()) {
                auto bounds = window->Bounds();
                if (bounds->Width() < 100 || bounds->Height() < 100 ||
                    bounds->Width() > screen->AvailableWidth() ||
                    bounds->Height() > screen->AvailableHeight())
                    fail(m_target, "a window came back at a size that cannot be used");
            }
            // Changes would ask to be saved first.
            if (auto main = std::dynamic_pointer_cast<demoWindow>(window))
                main->setState(documentState::saved);
            if (!application->Window(0)->closeForQuit())
                fail(m_target, "a window refused to close");
        }
    }

    static void runDeferredCalls() {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < kDeferredCallsWait)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }

    objc::AutoreleasePool m_pool;
    const char* m_target;
};

} // namespace

// As read at launch: a pass either restores windows or ends in the framework's error with the record
// set aside, so that the next launch does not fail again.
void fuzzRestorationRecord(Input input) {
    DemoShell shell("restoration-record");
    rendo::String reason;
    auto record = VqWindowRestoration::windowDataFile(reason);
    if (!record)
        fail("restoration-record", "no restoration file");
    std::filesystem::create_directories(record->Parent()->NativePath().str());
    writeFile(record->NativePath().str(), input);
    VqWindowRestoration::setStatus(VqWindowRestoration::idle);
    VqWindowRestoration::setStoredWindowData(nullptr);
    try {
        rendo::New<appKitWindowRestora>()->constructor();
    } catch (const rendo::RuntimeException&) {
        if (record->Exists())
            fail("restoration-record", "the pass failed and left the record in place");
    }
    VqWindowRestoration::setStoredWindowData(nullptr);
}

// The first byte chooses the file's name, so its type; the rest is its contents.
void fuzzDocument(Input input) {
    static constexpr std::array kNames { "document.txt", "notes.text", "unknown.dat" };
    DemoShell shell("document");
    const auto path =
        test::sandboxHome() / (input.empty() ? kNames[0] : kNames[input.front() % kNames.size()]);
    writeFile(path, input.empty() ? input : input.subspan(1));
    shell.application->openDocument(rendo::New<rendo::FolderItem>(path.string()));
}

} // namespace kivo::fuzz
