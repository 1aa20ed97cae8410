#include "app/menus/MainMenuBar.h"
#include "bridge/appkit/ThemeColors.h"
#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/FoundationText.h"
#include "demo/mainwindow/demoWindow.h"
#include "demo/windows/quicktimePlayerWindow.h"
#include "kit/util/OpenRecent.h"
#include "platform/rendo/app/AppleEvent.h"
#include "platform/rendo/files/FolderItem.h"
#include "tests/app/ShellTest.h"
#include "tests/support/FileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QTimer>

#include <fstream>

namespace kivo::test {
namespace {

class AppEventsTest : public ShellTest {
protected:
    rendo::Ref<rendo::FolderItem> file(const std::string& name, const std::string& content = "text\n") {
        auto path = folder() / name;
        std::ofstream(path) << content;
        return rendo::New<rendo::FolderItem>(path.string());
    }
    // Waits until `count` windows are open and the front one is shown.
    bool windowsShown(std::int64_t count) {
        return runUntil([&] {
            auto front = count > 0 && application->WindowCount() == count
                             ? std::dynamic_pointer_cast<rendo::Window>(application->Window(0))
                             : nullptr;
            return count == 0 ? application->WindowCount() == 0 : front && front->Visible();
        });
    }
    rendo::Ref<rendo::Window> front() {
        return std::dynamic_pointer_cast<rendo::Window>(application->Window(0));
    }
};

TEST_F(AppEventsTest, NewDocumentOpensAMainWindowUnlessWindowsWereJustRestored) {
    VqWindowRestoration::setStatus(VqWindowRestoration::windowsRestored);
    application->newDocument();
    EXPECT_EQ(VqWindowRestoration::status(), VqWindowRestoration::idle);
    processEvents();
    EXPECT_EQ(application->WindowCount(), 0);
    application->newDocument();
    ASSERT_TRUE(windowsShown(1));
    EXPECT_TRUE(rendo::IsA<demoWindow>(front()));
}

// File > New over and over: each window opens down and to the right of the one before, not over it.
TEST_F(AppEventsTest, NewWindowsCascade) {
    for (int count = 1; count <= 3; ++count) {
        EXPECT_TRUE(application->handleMenuItem("FileNew"));
        ASSERT_TRUE(windowsShown(count));
    }
    std::vector<QPoint> places;
    for (std::int64_t index = application->WindowCount() - 1; index >= 0; --index) {
        auto window = std::dynamic_pointer_cast<rendo::Window>(application->Window(index));
        places.emplace_back(window->Left(), window->Top());
    }
    EXPECT_EQ(places[1], places[0] + QPoint(22, 22));
    EXPECT_EQ(places[2], places[1] + QPoint(22, 22));
}

TEST_F(AppEventsTest, OpenDocumentShowsTheFilesWindowOrCascadesANewOne) {
    auto notes = file("notes.txt", "first line\n");
    application->openDocument(notes);
    ASSERT_TRUE(windowsShown(1));
    auto first = rendo::Cast<demoWindow>(front());
    EXPECT_EQ(first->Title(), "notes.txt");
    EXPECT_EQ(first->file()->NativePath(), notes->NativePath());

    application->openDocument(file("more.text"));
    ASSERT_TRUE(windowsShown(2));
    EXPECT_EQ(front()->Left(), first->Left() + 10);
    EXPECT_EQ(front()->Top(), first->Top() + 10);

    application->openDocument(notes);
    processEvents();
    EXPECT_EQ(application->WindowCount(), 2) << "no second window for an open file";
    EXPECT_EQ(front(), first) << "brought forward";
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(AppEventsTest, OpenDocumentPicksTheWindowByTypeTextFirst) {
    application->openDocument(file("clip.mp4", "not really a movie"));
    ASSERT_TRUE(windowsShown(1));
    auto movie = rendo::Cast<quicktimePlayerWindow>(front());
    EXPECT_EQ(movie->file()->Name(), "clip.mp4");
    EXPECT_EQ(movie->Title(), "clip.mp4");

    application->openDocument(file("picture.png"));
    processEvents();
    EXPECT_EQ(application->WindowCount(), 1) << "no window class takes an image";
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(dialogs[0].message.str().starts_with("Unable to open the ")) << dialogs[0].message.str();
    EXPECT_TRUE(dialogs[0].message.str().ends_with(" \"picture.png\".")) << dialogs[0].message.str();
    EXPECT_TRUE(dialogs[0].explanation.str().starts_with("\nApp.OpenDocument")) << "an empty explanation";
}

// The Open dialog offered the type name "Text" as if it were an extension, so it hid every document
// the demo saves.
TEST_F(AppEventsTest, TheOpenDialogShowsTheDocumentsOfTheTextType) {
    for (const char* name : { "saved.text", "notes.txt", "SHOUTED.TXT", "picture.png", "notes.rtf" })
        file(name);
    rendo::setDialogDriver(nullptr);
    // The dialog opens in the working folder, as no folder is given it.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(folder().string()));
    QStringList listed;
    QTimer answer;
    answer.setInterval(1);
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        auto* view = shownFileList(*dialog);
        if (!view)
            return;
        const QModelIndex root = view->rootIndex();
        if (view->model()->rowCount(root) < 3 && waited.elapsed() < 5000)
            return;
        answer.stop();
        for (int row = 0; row < view->model()->rowCount(root); ++row)
            listed << view->model()->index(row, 0, root).data().toString();
        dialog->reject();
    });
    answer.start();
    EXPECT_TRUE(application->handleMenuItem("FileOpen"));
    QDir::setCurrent(previous);
    listed.sort();
    EXPECT_EQ(listed, (QStringList { "SHOUTED.TXT", "notes.txt", "saved.text" }));
}

// Choosing a recent document used to raise the OpenDocument slot, which the App keeps: nothing opened.
TEST_F(AppEventsTest, ChoosingARecentDocumentOpensItInTheAppsWindow) {
    auto notes = file("recent.txt", "kept words\n");
    id controller = AppKit::NSDocumentControllerSharedDocumentController();
    objc::send<void>(controller, "clearRecentDocuments:"_sel, nil);
    objc::send<void>(controller, "noteNewRecentDocumentURL:"_sel,
                     objc::send<id>(Foundation::NSURLClass, "fileURLWithPath:"_sel,
                                    Foundation::NSString(notes->NativePath())));
    auto recent = rendo::New<rendo::MenuItem>("Open Recent");
    KIVO::makeOpenRecent(recent);
    recent->Item(0)->qaction()->trigger();
    objc::send<void>(controller, "clearRecentDocuments:"_sel, nil);
    ASSERT_TRUE(windowsShown(1));
    auto window = rendo::Cast<demoWindow>(front());
    EXPECT_EQ(window->file()->NativePath(), notes->NativePath());
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(AppEventsTest, AppleEventsOpenReopenAndRefuseURLs) {
    // A URL, an "odoc" without its direct-object list and a quit open nothing.
    for (const auto& refused :
         { rendo::AppleEvent::openURL("https://example.org/"), rendo::New<rendo::AppleEvent>("aevt", "odoc"),
           rendo::New<rendo::AppleEvent>("aevt", "quit") })
        application->deliverAppleEvent(refused);
    processEvents();
    EXPECT_EQ(application->WindowCount(), 0);
    EXPECT_TRUE(dialogs.empty());

    auto hidden = rendo::New<demoWindow>();
    hidden->Show();
    hidden->Hide();
    auto reopen = rendo::AppleEvent::reopenApplication();
    application->deliverAppleEvent(reopen);
    ASSERT_TRUE(windowsShown(2)) << "only a hidden document window: a new one opens";
    application->deliverAppleEvent(reopen);
    processEvents();
    EXPECT_EQ(application->WindowCount(), 2) << "a visible document window: nothing opens";

    auto paths = std::vector<rendo::String> { file("a.txt")->NativePath(), file("b.txt")->NativePath() };
    application->deliverAppleEvent(rendo::AppleEvent::openDocuments(paths));
    ASSERT_TRUE(windowsShown(4));
    EXPECT_EQ(front()->Title(), "b.txt");
}

// 2,000 files given at launch used to keep every window from showing for more than 40 seconds. Images
// open no window here, so each opened one tells so: 20 of them, then the one message about the rest.
TEST_F(AppEventsTest, ManyDocumentsAtOnceOpenTheFirstAndTellOnceAboutTheRest) {
    std::vector<rendo::String> paths;
    for (int i = 0; i < 2000; ++i)
        paths.push_back(file("f" + std::to_string(i) + ".png")->NativePath());
    application->deliverAppleEvent(rendo::AppleEvent::openDocuments(paths));
    ASSERT_EQ(dialogs.size(), 21u);
    EXPECT_TRUE(dialogs[19].message.str().ends_with(" \"f19.png\".")) << dialogs[19].message.str();
    EXPECT_EQ(dialogs[20].message, "Too many documents to open at once");
    EXPECT_TRUE(dialogs[20].explanation.str().starts_with("The first 20 of the 2000 documents were opened"))
        << dialogs[20].explanation.str();
}

// Listens for the appearance notification.
class AppearanceListener : public rendo::Object, public vqNotificationListener {
public:
    void notificationReceived(const rendo::String& name, const rendo::Variant& value,
                              const rendo::Variant& sender) override {
        received.push_back(name.str());
        EXPECT_TRUE(value.IsNull());
        EXPECT_TRUE(sender.IsNull());
    }
    std::vector<std::string> received;
};

TEST_F(AppEventsTest, AnAppearanceChangeRedrawsEveryWindowAndNotifiesOnce) {
    auto window = rendo::New<demoWindow>();
    window->Show();
    auto listener = rendo::New<AppearanceListener>();
    vqNotificationCenter::listen(listener, { "app.appearanceChanged" });
    // The colours are read again when the window paints after the change (or are due to be).
    macOSThemeColors::needsUpdating = false;
    const auto unread = rendo::Color::fromValue(0x00010203);
    macOSThemeColors::systemRedColor = unread;
    QEvent paletteChange(QEvent::ApplicationPaletteChange);
    QCoreApplication::sendEvent(qApp, &paletteChange);
    ASSERT_TRUE(runUntil([&] { return !listener->received.empty(); }));
    EXPECT_TRUE(macOSThemeColors::needsUpdating || macOSThemeColors::systemRedColor != unread);
    processEvents();
    EXPECT_EQ(listener->received, (std::vector<std::string> { "app.appearanceChanged" }));
}

TEST_F(AppEventsTest, FindCommandsTagTheirItemsAndPreferencesShowOneWindow) {
    EXPECT_TRUE(application->handleMenuItem("EditFindNext"));
    EXPECT_TRUE(application->handleMenuItem("EditFind"));
    auto tag = [](const rendo::Ref<rendo::MenuItem>& item) {
        return objc::send<NSInteger>(reinterpret_cast<id>(static_cast<std::intptr_t>(item->Handle())),
                                     "tag"_sel);
    };
    EXPECT_EQ(tag(EditFind()), 1);
    EXPECT_EQ(tag(EditFindNext()), 2);

    EXPECT_TRUE(application->handleMenuItem("EditPreferences"));
    EXPECT_TRUE(application->handleMenuItem("editpreferences"));
    processEvents();
    ASSERT_EQ(application->WindowCount(), 1) << "one preferences window";
    EXPECT_EQ(front()->Title(), "Preferences");
}

} // namespace
} // namespace kivo::test
