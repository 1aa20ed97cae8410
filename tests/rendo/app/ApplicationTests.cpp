#include "platform/objc/Exception.h"
#include "platform/rendo/app/AppleEvent.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/system/UnhandledException.h"
#include "tests/rendo/app/ApplicationFixture.h"
#include "tests/support/Harness.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include <optional>

namespace rendo {
namespace {

using kivo::test::ApplicationTest;

TEST_F(ApplicationTest, KeepsWindowsFrontMostFirst) {
    auto first = openWindow("first");
    auto second = openWindow("second");
    ASSERT_EQ(app->WindowCount(), 2);
    EXPECT_EQ(app->Window(0), second);
    app->bringToFront(*first);
    EXPECT_EQ(app->Window(0), first);
    app->registerWindow(second);
    EXPECT_EQ(app->Window(0), second) << "registering again brings to the front";
    EXPECT_EQ(app->WindowCount(), 2);
    app->unregisterWindow(*second);
    EXPECT_EQ(app->Window(0), first);
    EXPECT_THROW(app->Window(1), OutOfBoundsException);
    EXPECT_THROW(app->Window(-1), OutOfBoundsException);
    EXPECT_THROW(app->registerWindow(nullptr), NilObjectException);
    EXPECT_THROW(app->bringToFront(*second), InvalidArgumentException);
}

TEST_F(ApplicationTest, MenuHandlersMatchItemNamesWithoutRegardToCase) {
    int calls = 0;
    app->AddMenuHandler("fileShowInFinder", [&] { return ++calls > 0; });
    EXPECT_TRUE(app->hasMenuHandler("FileShowInFinder"));
    EXPECT_TRUE(app->handleMenuItem("FILESHOWINFINDER"));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(app->handleMenuItem("FileOpen"));
    EXPECT_THROW(app->AddMenuHandler("FileShowInFinder", [] { return true; }), InvalidArgumentException);
    EXPECT_THROW(app->AddMenuHandler("", [] { return true; }), InvalidArgumentException);
    EXPECT_THROW(app->AddMenuHandler("FileOpen", nullptr), InvalidArgumentException);
    app->RemoveMenuHandler("FILEshowinfinder");
    EXPECT_FALSE(app->hasMenuHandler("fileShowInFinder"));
    EXPECT_THROW(app->RemoveMenuHandler("fileShowInFinder"), InvalidArgumentException);
}

TEST_F(ApplicationTest, QuitAsksCancelCloseThenEachWindowFrontToBack) {
    struct Case {
        const char* name;
        bool cancel;
        bool backWindowRefuses;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        { "quits", false, false, { "CancelClose", "front.closeForQuit", "back.closeForQuit", "Close" } },
        { "cancelled", true, false, { "CancelClose" } },
        { "a window stays open", false, true, { "CancelClose", "front.closeForQuit", "back.closeForQuit" } },
    };
    auto back = openWindow("back");
    auto front = openWindow("front");
    bool cancel = false;
    app->CancelClose = [&] {
        log.push_back("CancelClose");
        app->Quit(); // as window restoration does; must not start a second quit
        return cancel;
    };
    app->Close = [&] { log.push_back("Close"); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        cancel = c.cancel;
        back->refusesToClose = c.backWindowRefuses;
        app->Quit();
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(ApplicationTest, UnhandledOpenDocumentsEventOpensEachFile) {
    std::vector<std::string> opened;
    std::vector<std::string> events;
    std::optional<bool> handles;
    app->OpenDocument = [&](Ref<FolderItem> file) { opened.push_back(file->NativePath().str()); };
    app->HandleAppleEvent = [&](Ref<AppleEvent>, String eventClass, String eventID) {
        events.push_back(eventClass.str() + "/" + eventID.str());
        return handles.value_or(false);
    };
    struct Case {
        const char* name;
        Ref<AppleEvent> event;
        bool handled;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        { "odoc",
          AppleEvent::openDocuments({ "/tmp/a.txt", "/tmp/b.txt" }),
          false,
          { "/tmp/a.txt", "/tmp/b.txt" } },
        { "odoc handled", AppleEvent::openDocuments({ "/tmp/a.txt" }), true, {} },
        { "odoc without a list", New<AppleEvent>("aevt", "odoc"), false, {} },
        { "rapp", AppleEvent::reopenApplication(), false, {} },
        { "GURL", AppleEvent::openURL("https://example.com"), false, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        events.clear();
        handles = c.handled;
        app->deliverAppleEvent(c.event);
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(events,
                  std::vector<std::string> { c.event->EventClass().str() + "/" + c.event->EventID().str() });
    }
}

class UnhandledExceptionTest : public ApplicationTest {
protected:
    UnhandledExceptionTest() {
        m_previousHook = Application::setExitHook([this](int status) { exitStatus = status; });
    }
    ~UnhandledExceptionTest() override { Application::setExitHook(m_previousHook); }

    // What reaching the event loop with `exception` printed.
    template <typename Exception> std::string escape(Exception exception) {
        ::testing::internal::CaptureStderr();
        runReportingExceptions([&] { throw exception; });
        return ::testing::internal::GetCapturedStderr();
    }

    std::optional<int> exitStatus;

private:
    Application::ExitHook m_previousHook;
};

TEST_F(UnhandledExceptionTest, HandledExceptionsLetTheApplicationGoOn) {
    String seenClass;
    app->UnhandledException = [&](RuntimeException& error) {
        seenClass = error.ClassName();
        return true;
    };
    EXPECT_EQ(escape(NilObjectException()), "");
    EXPECT_EQ(seenClass, "NilObjectException");
    EXPECT_FALSE(exitStatus);
}

TEST_F(UnhandledExceptionTest, TheRuntimesExceptionsArriveAsObjCException) {
    String name;
    app->UnhandledException = [&](RuntimeException& error) {
        name = dynamic_cast<ObjCException&>(error).Name();
        return true;
    };
    runReportingExceptions([] { objc::raise(objc::kRangeException, "index 3 beyond bounds"); });
    EXPECT_EQ(name, objc::kRangeException);
}

TEST_F(UnhandledExceptionTest, UnansweredExceptionsEndTheProcessWithAReport) {
    EXPECT_NE(escape(IOException("disk gone")).find("IOException: disk gone"), std::string::npos);
    EXPECT_EQ(exitStatus, 1) << "UnhandledException not implemented";

    exitStatus.reset();
    app->UnhandledException = [](RuntimeException&) { return false; };
    EXPECT_NE(escape(std::runtime_error("plain")).find("plain"), std::string::npos);
    EXPECT_EQ(exitStatus, 1) << "UnhandledException answered False";
}

TEST_F(UnhandledExceptionTest, AFailingHandlerIsReportedWithTheException) {
    app->UnhandledException = [](RuntimeException&) -> bool { throw KeyNotFoundException("no report file"); };
    const std::string report = escape(OutOfBoundsException("row 9"));
    EXPECT_NE(report.find("OutOfBoundsException: row 9"), std::string::npos);
    EXPECT_NE(report.find("KeyNotFoundException: no report file"), std::string::npos);
    EXPECT_EQ(exitStatus, 1);
}

TEST_F(ApplicationTest, AppearanceChangesAreRaisedOncePerChange) {
    int changes = 0;
    app->AppearanceChanged = [&] { ++changes; };
    QWidget first, second;
    QEvent themeChange(QEvent::ThemeChange);
    QCoreApplication::sendEvent(&first, &themeChange);
    QCoreApplication::sendEvent(&second, &themeChange);
    ASSERT_TRUE(kivo::test::runUntil([&] { return changes == 1; }));

    const QPalette original = QApplication::palette();
    QPalette dark = original;
    dark.setColor(QPalette::Window, Qt::black);
    QApplication::setPalette(dark);
    ASSERT_TRUE(kivo::test::runUntil([&] { return changes == 2; }));
    QApplication::setPalette(original);
    ASSERT_TRUE(kivo::test::runUntil([&] { return changes == 3; }));
}

TEST_F(ApplicationTest, ActivateAndDeactivateAreRaisedOncePerChange) {
    app->Activate = [&] { log.push_back("Activate"); };
    app->Deactivate = [&] { log.push_back("Deactivate"); };
    // The offscreen platform has no desktop to activate the application, so the test says what the
    // desktop would.
    auto* application = qGuiApp;
    const auto original = QGuiApplication::applicationState();
    emit application->applicationStateChanged(Qt::ApplicationActive);
    log.clear();
    emit application->applicationStateChanged(Qt::ApplicationInactive);
    emit application->applicationStateChanged(Qt::ApplicationHidden);
    emit application->applicationStateChanged(Qt::ApplicationActive);
    emit application->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_EQ(log, (std::vector<std::string> { "Deactivate", "Activate" }));
    emit application->applicationStateChanged(original);
}

TEST(ApplicationInstance, AppRaisesWithoutAnApplication) {
    ASSERT_EQ(Application::instance(), nullptr);
    EXPECT_THROW(App(), NilObjectException);
    auto app = New<Application>();
    Application::registerInstance(app);
    EXPECT_EQ(App(), app);
    EXPECT_EQ(app->ExecutableFile()->Name(), "rendo_tests");
    Application::registerInstance(nullptr);
}

} // namespace
} // namespace rendo
