#include "platform/objc/ObjC.h"
#include "platform/rendo/app/AppleEvent.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/app/RunApplication.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/system/System.h"
#include "platform/rendo/system/Thread.h"
#include "platform/rendo/system/Timer.h"
#include "platform/rendo/ui/Window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace rendo {
namespace {

constexpr int kNeverQuit = 99;

void processEventsFor(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Runs an application whose events write to the log; it quits after its first documents.
class RunApplicationTest : public ::testing::Test {
protected:
    int run(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), "rendo_tests");
        std::vector<char*> argv;
        for (auto& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        // A start-up that never quits ends the loop with a status of its own instead of hanging.
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(kNeverQuit); });
        deadline.start(30000);
        ApplicationOptions options = this->options;
        options.singleInstance = false;
        return runApplication(static_cast<int>(arguments.size()), argv.data(), factory, options);
    }

    // Open and NewDocument are left to tests that give them a handler of their own.
    Ref<Application> makeLoggingApplication(bool logOpen = true, bool logNewDocument = true) {
        auto app = New<Application>();
        if (logOpen)
            app->Open = [this] { log.push_back("Open"); };
        if (logNewDocument)
            app->NewDocument = [this, app = app.get()] {
                log.push_back("NewDocument");
                app->Quit();
            };
        app->HandleAppleEvent = [this](Ref<AppleEvent>, String eventClass, String eventID) {
            log.push_back("HandleAppleEvent " + eventClass.str() + "/" + eventID.str());
            return false;
        };
        app->OpenDocument = [this, app = app.get()](Ref<FolderItem> file) {
            log.push_back("OpenDocument " + file->NativePath().str());
            if (file->Name() == "last.txt")
                app->Quit();
        };
        return app;
    }

    std::vector<std::string> log;
    ApplicationOptions options {
        .initialise = [this] { log.push_back("initialise"); },
        .finalise = [this] { log.push_back("finalise"); },
        .addMenuHandlers =
            [this](Application& app) {
                log.push_back("addMenuHandlers");
                EXPECT_EQ(Application::instance().get(), &app)
                    << "handlers are added to the registered application";
            },
    };
    ApplicationFactory factory = [this] {
        log.push_back("factory");
        return makeLoggingApplication();
    };
};

TEST_F(RunApplicationTest, WithoutDocumentsOpenIsFollowedByNewDocument) {
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(log, (std::vector<std::string> { "initialise", "factory", "addMenuHandlers", "Open",
                                               "NewDocument", "finalise" }));
    EXPECT_EQ(Application::instance(), nullptr);
}

TEST_F(RunApplicationTest, DocumentsOnTheCommandLineArriveAsAnOpenDocumentsEvent) {
    const std::string folder = std::filesystem::current_path().string();
    EXPECT_EQ(run({ "-psn_0_42", "first.txt", "--", "-last.txt", "last.txt" }), 0);
    EXPECT_EQ(log, (std::vector<std::string> {
                       "initialise", "factory", "addMenuHandlers", "Open", "HandleAppleEvent aevt/odoc",
                       "OpenDocument " + folder + "/first.txt", "OpenDocument " + folder + "/-last.txt",
                       "OpenDocument " + folder + "/last.txt", "finalise" }));
}

// A relative document given while the current folder no longer existed ended the launch with an
// uncaught filesystem_error.
TEST_F(RunApplicationTest, ARelativeDocumentInADeletedFolderIsReportedAsNotFound) {
    const auto home = std::filesystem::current_path();
    const auto gone = std::filesystem::temp_directory_path() / ("deleted-" + std::to_string(getpid()));
    const auto last = std::filesystem::temp_directory_path() / "last.txt";
    std::filesystem::create_directory(gone);
    std::filesystem::current_path(gone);
    std::filesystem::remove(gone);
    ::testing::internal::CaptureStderr();
    const int status = run({ "draft.txt", last.string() });
    const std::string reported = ::testing::internal::GetCapturedStderr();
    std::filesystem::current_path(home);

    EXPECT_EQ(status, 0);
    EXPECT_EQ(log, (std::vector<std::string> { "initialise", "factory", "addMenuHandlers", "Open",
                                               "HandleAppleEvent aevt/odoc", "OpenDocument " + last.string(),
                                               "finalise" }));
    EXPECT_NE(reported.find("\"draft.txt\" was not found"), std::string::npos) << reported;
}

TEST_F(RunApplicationTest, AnExceptionInOpenReachesUnhandledExceptionAndStartUpGoesOn) {
    factory = [this] {
        auto app = makeLoggingApplication(false);
        app->Open = []() { throw KeyNotFoundException("no restoration file"); };
        app->UnhandledException = [this](RuntimeException& error) {
            log.push_back("UnhandledException " + error.Message().str());
            return true;
        };
        return app;
    };
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(log, (std::vector<std::string> { "initialise", "addMenuHandlers",
                                               "UnhandledException no restoration file", "NewDocument",
                                               "finalise" }));
}

TEST_F(RunApplicationTest, AFailingMainRoutineEndsWithStatusOneBeforeTheLoop) {
    factory = []() -> Ref<Application> { throw IOException("no bundle"); };
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run({}), 1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("IOException: no bundle"), std::string::npos);
    EXPECT_EQ(log, (std::vector<std::string> { "initialise" }));
    EXPECT_EQ(Application::instance(), nullptr);

    factory = [] { return Ref<Application>(); };
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run({}), 1);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("NilObjectException"), std::string::npos);
}

TEST_F(RunApplicationTest, TheAutoreleasePoolIsDrainedBetweenTurnsOfTheLoop) {
    // Objects autoreleased before the run wait in outer pools; the count is taken relative to them.
    std::size_t before = 0, inOpen = 0;
    std::optional<std::size_t> later;
    factory = [&] {
        auto app = makeLoggingApplication(false, false);
        app->Open = [&] {
            before = objc::autoreleasedCount();
            objc_autorelease(objc::send(reinterpret_cast<id>(objc_getClass("NSObject")), "new"_sel));
            inOpen = objc::autoreleasedCount();
        };
        app->NewDocument = [&, app = app.get()] {
            QTimer::singleShot(20, [&, app] {
                later = objc::autoreleasedCount();
                app->Quit();
            });
        };
        return app;
    };
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(inOpen, before + 1);
    EXPECT_EQ(later, before);
}

// Qt and the libraries it loads (the media back end among them) printed their debug lines and
// warnings on the terminal of a person running the program; they go to its log, and to the terminal
// only when asked. A critical message still reaches the terminal.
TEST_F(RunApplicationTest, QtMessagesGoToTheLogAndToTheTerminalOnlyWhenAsked) {
    factory = [this] {
        auto app = makeLoggingApplication(false);
        app->Open = [] {
            qDebug("Qt debug line");
            qWarning("Qt warning");
            qCritical("Qt critical message");
        };
        return app;
    };
    for (const char* asked : { "", "1" }) {
        SCOPED_TRACE(std::string("KIVO_LOG_TO_TERMINAL=") + asked);
        setenv("KIVO_LOG_TO_TERMINAL", asked, 1);
        System::clearDebugLog();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(run({}), 0);
        const std::string terminal = ::testing::internal::GetCapturedStderr();
        const std::vector<String> logged = System::debugLogLines();
        const std::string expected =
            *asked ? "Qt debug line\nQt warning\nQt critical message\n" : "Qt critical message\n";
        EXPECT_EQ(terminal, expected);
        for (const char* line : { "Qt debug line", "Qt warning" })
            EXPECT_NE(std::find(logged.begin(), logged.end(), String(line)), logged.end()) << line;
    }
    unsetenv("KIVO_LOG_TO_TERMINAL");
}

// Quitting within the delay of a call that holds a window left the call, and the window with it, to
// be destroyed after the application object, building widgets without one.
TEST_F(RunApplicationTest, ADeferredCallPendingAtTheQuitIsDroppedBeforeTheRunEnds) {
    std::weak_ptr<Window> held;
    bool called = false;
    factory = [&] {
        auto app = makeLoggingApplication(false, false);
        app->NewDocument = [&, app = app.get()] {
            auto window = New<Window>();
            held = window;
            Timer::CallLater(50, [window, &called] {
                called = true;
                window->Show();
            });
            app->Quit();
        };
        return app;
    };
    EXPECT_EQ(run({}), 0);
    EXPECT_TRUE(held.expired());
    processEventsFor(100);
    EXPECT_FALSE(called);
}

// A worker still running at the quit is stopped and waited for.
TEST_F(RunApplicationTest, AThreadRunningAtTheQuitEndsBeforeTheRunEnds) {
    auto worker = New<Thread>();
    worker->Run = [&] {
        for (;;) {
            Thread::Current()->AddUserInterfaceUpdate({ { "tick", Variant(true) } });
            Thread::Current()->Sleep(1);
        }
    };
    factory = [&] {
        auto app = makeLoggingApplication(false, false);
        app->NewDocument = [&, app = app.get()] {
            worker->Start();
            app->Quit();
        };
        return app;
    };
    EXPECT_EQ(run({}), 0);
    EXPECT_EQ(worker->ThreadState(), Thread::ThreadStates::NotRunning);
}

} // namespace
} // namespace rendo
