// The program run as its main runs it, driven from inside its event loop as a person would, through
// to its quit.

#include "app/menus/MainMenuBar.h"
#include "app/shell/Startup.h"
#include "demo/DemoRegistration.h"
#include "platform/cocoa/foundation/system/NSBundle.h"
#include "platform/rendo/app/Application.h"
#include "tests/ui/WindowInput.h"

#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>

namespace kivo::test {
namespace {

constexpr int kNeverQuit = 99;

// The front window of the running application once it shows; Nil when none comes.
rendo::Ref<rendo::Window> shownFrontWindow() {
    rendo::Ref<rendo::Window> window;
    runUntil([&] {
        auto application = rendo::Application::instance();
        if (application && application->WindowCount() > 0)
            window = std::dynamic_pointer_cast<rendo::Window>(application->Window(0));
        return window && window->Visible();
    });
    return window;
}

// The demo's Info.plist as the main bundle's, as the program finds it beside itself.
void useDemoBundle() {
    const auto bundle = sandboxHome() / "quit" / "KIVO.app";
    std::filesystem::create_directories(bundle / "Contents");
    std::filesystem::copy_file(sourceRoot() / "demo/program/Info.plist", bundle / "Contents" / "Info.plist",
                               std::filesystem::copy_options::overwrite_existing);
    cocoa::setMainBundleForTesting(bundle);
}

QMessageBox* shownMessageBox() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

// A quit with the About panel open left the panel behind the application, never deleted.
TEST(ProgramQuitTest, TheAboutPanelOpenAtAQuitGoesWithTheApplication) {
    demo::registerWithShell();
    useDemoBundle();
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, [] { QCoreApplication::exit(kNeverQuit); });
    deadline.start(std::chrono::seconds(60));
    QPointer<QMessageBox> panel;
    // A timer, not a call posted to the loop: the launch is one, and a wait inside another posted
    // call would never reach it.
    QTimer::singleShot(std::chrono::milliseconds(1), [&] {
        const auto window = shownFrontWindow();
        ASSERT_TRUE(window) << "the main window shows";
        ASSERT_TRUE(
            chooseMenuItem(window, "Help", QString::fromStdString(HelpAboutAppName()->Value().str())));
        ASSERT_TRUE(runUntil([&] { return (panel = shownMessageBox()) != nullptr; })) << "the panel shows";
        // The panel is key and has no menu bar: the quit is chosen in the window's.
        ASSERT_TRUE(chooseMenuItem(window, "File", "Quit"));
    });
    char program[] = "KIVO";
    char* arguments[] = { program, nullptr };
    EXPECT_EQ(app::runKIVO(1, arguments), 0);
    EXPECT_TRUE(panel.isNull()) << "the panel outlived the application";
    cocoa::setMainBundleForTesting({});
}

} // namespace
} // namespace kivo::test
