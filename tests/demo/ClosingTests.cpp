// Closing the main window with its document: the close path, the ask-to-save sheet answered through
// its window, and quitting, which stops at the sheet.

#include "platform/cocoa/appkit/panels/PanelDriver.h"
#include "tests/demo/DocumentTest.h"

#include <gmock/gmock.h>

#include <QPushButton>

namespace kivo::test {
namespace {

class ClosingTest : public DocumentTest {
protected:
    ~ClosingTest() override { cocoa::setPanelDriverForTesting({}); }

    // A shown main window titled `title`, its document `file` (none for nullopt), in `state`.
    static rendo::Ref<demoWindow> shownWindow(const rendo::String& title,
                                              const std::optional<std::filesystem::path>& file,
                                              documentState state) {
        auto main = window(title);
        if (file)
            main->setFile(item(*file));
        main->setState(state);
        main->Show();
        runUntil([&] { return main->Visible(); });
        return main;
    }

    // The ask-to-save sheet once it shows; Nil when none comes.
    static QMessageBox* sheet() {
        QMessageBox* box = nullptr;
        runUntil(
            [&] { return (box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) != nullptr; },
            std::chrono::seconds(5));
        if (box)
            runUntil([&] { return box->windowHandle() && box->windowHandle()->isExposed(); });
        return box;
    }

    // Asks the window to close and answers the sheet that shows with the key, as a person would.
    static void closeAnswering(const rendo::Ref<demoWindow>& main, Qt::Key key,
                               Qt::KeyboardModifiers modifiers = {}) {
        main->close();
        auto* box = sheet();
        ASSERT_NE(box, nullptr);
        press(box->windowHandle(), key, modifiers);
    }

    static bool sheetGone() {
        return runUntil([] { return QApplication::activeModalWidget() == nullptr; });
    }

    static QStringList captions(const QMessageBox& box) {
        QStringList shown;
        for (auto* button : box.buttons())
            if (button->isVisible())
                shown << button->text();
        return shown;
    }

    static bool closed(const rendo::Ref<demoWindow>& main) {
        return runUntil([&] { return main->isClosed(); });
    }

    // Answers the framework's dialogs without showing them, recording each in `dialogs`: message
    // dialogs with their action button, file dialogs with `chosen` (none: cancelled). A modal dialog's
    // own event loop would let the closed windows of earlier tests go, and their views are then
    // reported as leaks.
    void answerDialogs(const std::vector<std::filesystem::path>& chosen = {}) {
        rendo::setDialogDriver([this, chosen](const rendo::DialogRequest& request) {
            dialogs.push_back(request);
            return rendo::DialogAnswer { .button = rendo::DialogButton::Action, .paths = chosen };
        });
    }

    // A shown window of a modified document with a file that the sheet guards, then a quit.
    rendo::Ref<demoWindow> quitWithAModifiedDocument() {
        setCloseAlwaysConfirmsChanges(true);
        auto main = shownWindow("kept.txt", textFile("kept.txt"), documentState::modified);
        countQuits();
        application->Quit();
        return main;
    }

    // Counts the application's Close, which only a quit that goes through raises.
    int quits = 0;
    void countQuits() {
        application->Close = [this] { ++quits; };
    }
};

TEST_F(ClosingTest, CancelCloseFollowsItsTable) {
    struct Case {
        const char* name;
        bool confirm;
        bool withFile;
        documentState state;
        bool asks;
    };
    const Case cases[] = {
        { "always confirm, a file, modified", true, true, documentState::modified, true },
        { "always confirm, untitled, autosaved", true, false, documentState::autosaved, true },
        { "untitled, modified", false, false, documentState::modified, true },
        { "untitled, autosaved", false, false, documentState::autosaved, true },
        { "a file, modified: autosaved in place", false, true, documentState::modified, false },
        { "a file, autosaved", false, true, documentState::autosaved, false },
        { "always confirm, saved", true, true, documentState::saved, false },
        { "untitled, saved", false, false, documentState::saved, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setCloseAlwaysConfirmsChanges(c.confirm);
        const auto document = folder() / "table.txt";
        auto main = shownWindow("T", c.withFile ? std::optional(document) : std::nullopt, c.state);
        main->close();
        if (c.asks) {
            auto* box = sheet();
            ASSERT_NE(box, nullptr);
            press(box->windowHandle(), Qt::Key_Escape);
            ASSERT_TRUE(sheetGone());
            EXPECT_FALSE(main->isClosed()) << "Cancel keeps the window";
            EXPECT_EQ(main->state(), c.state);
            main->setState(documentState::saved);
            main->close();
        }
        EXPECT_FALSE(main->isClosed()) << "it fades first";
        EXPECT_EQ(main->state(), documentState::saved);
        EXPECT_TRUE(closed(main));
        std::filesystem::remove(document);
    }
}

TEST_F(ClosingTest, AQuitOrNoAnimationClosesAtOnce) {
    auto main = shownWindow("T", std::nullopt, documentState::saved);
    EXPECT_TRUE(main->closeForQuit());
    EXPECT_TRUE(main->isClosed());

    objc::send<void>(Foundation::NSUserDefaultsStandard(), "setBool:forKey:"_sel, BOOL(YES),
                     Foundation::NSString("animationDisabledForThisApplication"));
    main = shownWindow("T", std::nullopt, documentState::saved);
    main->close();
    objc::send<void>(Foundation::NSUserDefaultsStandard(), "removeObjectForKey:"_sel,
                     Foundation::NSString("animationDisabledForThisApplication"));
    EXPECT_TRUE(main->isClosed());
}

TEST_F(ClosingTest, TheSheetOffersDontSaveForAFileAndDeleteForAnUntitledDocumentBothOnControlD) {
    setCloseAlwaysConfirmsChanges(true);
    auto titled = shownWindow("notes.txt", textFile("notes.txt"), documentState::modified);
    titled->close();
    auto* box = sheet();
    ASSERT_NE(box, nullptr);
    EXPECT_THAT(captions(*box), testing::UnorderedElementsAre("Save", "Cancel", "Don't Save"));
    EXPECT_TRUE(readable(box->text()).contains("notes.txt"));
    press(box->windowHandle(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(closed(titled)) << "Don't Save";
    EXPECT_EQ(contentsOf(folder() / "notes.txt"), "text\n");

    auto untitled = shownWindow("Untitled", std::nullopt, documentState::autosaved);
    untitled->close();
    box = sheet();
    ASSERT_NE(box, nullptr);
    EXPECT_THAT(captions(*box), testing::UnorderedElementsAre("Save", "Cancel", "Delete"));
    press(box->windowHandle(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(closed(untitled)) << "Delete";
}

TEST_F(ClosingTest, DeleteRemovesTheAutosaveFileAndSaveWritesTheDocumentsFile) {
    auto untitled = shownWindow("Draft", std::nullopt, documentState::modified);
    rendo::String error;
    ASSERT_TRUE(untitled->autoSave(error));
    const auto autosaved = autosaveFolder() / "Draft (1).text";
    ASSERT_TRUE(std::filesystem::exists(autosaved));
    closeAnswering(untitled, Qt::Key_D, Qt::ControlModifier);
    EXPECT_TRUE(closed(untitled));
    EXPECT_FALSE(std::filesystem::exists(autosaved));

    setCloseAlwaysConfirmsChanges(true);
    const auto document = folder() / "kept.txt";
    auto titled = shownWindow("kept.txt", document, documentState::modified);
    closeAnswering(titled, Qt::Key_Return);
    EXPECT_TRUE(closed(titled));
    EXPECT_TRUE(std::filesystem::is_regular_file(document));
}

TEST_F(ClosingTest, SaveOnAnUntitledDocumentAsksWhereAndACancelledDialogKeepsTheWindow) {
    auto main = shownWindow("Letter", std::nullopt, documentState::modified);
    answerDialogs();
    closeAnswering(main, Qt::Key_Return);
    ASSERT_TRUE(sheetGone());
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].kind, rendo::DialogKind::SaveFile);
    EXPECT_EQ(dialogs[0].suggestedFileName, "Letter.txt");
    EXPECT_TRUE(dialogs[0].withinWindow);
    EXPECT_FALSE(main->isClosed());
    EXPECT_EQ(main->state(), documentState::modified);

    const auto chosen = folder() / "Letter.txt";
    answerDialogs({ chosen });
    closeAnswering(main, Qt::Key_Return);
    EXPECT_TRUE(closed(main));
    EXPECT_TRUE(std::filesystem::is_regular_file(chosen));
}

TEST_F(ClosingTest, AResponseBelow1000OnlyEndsTheSheet) {
    cocoa::setPanelDriverForTesting(
        [](const cocoa::PanelRequest&) { return cocoa::PanelAnswer { .response = 999 }; });
    auto main = shownWindow("T", std::nullopt, documentState::modified);
    main->close();
    processEvents();
    EXPECT_FALSE(main->isClosed());
    EXPECT_EQ(main->state(), documentState::modified);

    int asked = 0;
    cocoa::setPanelDriverForTesting([&](const cocoa::PanelRequest&) {
        ++asked;
        return cocoa::PanelAnswer { .response = 1002 };
    });
    main->close();
    EXPECT_TRUE(closed(main));
    EXPECT_EQ(asked, 1) << "a new sheet: the first one is over";
}

// A failed autosave at close used to show its message and close the window, losing the changes.
TEST_F(ClosingTest, AFailedAutosaveShowsItsMessageKeepsTheWindowAndStopsAQuit) {
    answerDialogs();
    const std::string longName(300, 'L');
    auto main = shownWindow(longName, folder() / "gone" / longName, documentState::modified);
    main->close();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].message, "Please manually save this file, there is a problem with autosave");
    EXPECT_TRUE(dialogs[0].explanation.str().find("File name too long") != std::string::npos)
        << dialogs[0].explanation.str();
    EXPECT_FALSE(main->isClosed());
    EXPECT_EQ(main->state(), documentState::modified);

    countQuits();
    application->Quit();
    EXPECT_EQ(dialogs.size(), 2u);
    EXPECT_FALSE(main->isClosed());
    EXPECT_EQ(quits, 0);
    main->setState(documentState::saved);
}

TEST_F(ClosingTest, AQuitStopsAtTheSheetAndCancelKeepsBoth) {
    auto main = quitWithAModifiedDocument();
    auto* box = sheet();
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(main->isClosed());
    application->Quit();
    processEvents();
    int boxes = 0;
    for (auto* widget : QApplication::topLevelWidgets())
        boxes += qobject_cast<QMessageBox*>(widget) && widget->isVisible();
    EXPECT_EQ(boxes, 1) << "one sheet however often the quit comes";
    press(box->windowHandle(), Qt::Key_Escape);
    ASSERT_TRUE(sheetGone());
    processEvents();
    EXPECT_FALSE(main->isClosed());
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(application->WindowCount(), 1);
    main->setState(documentState::saved);
}

// A close asked for alone becomes a quit when the quit comes while its sheet shows.
TEST_F(ClosingTest, AQuitWhileTheSheetShowsIsResumedByItsClosingAnswer) {
    auto main = shownWindow("Draft", std::nullopt, documentState::modified);
    countQuits();
    main->close();
    auto* box = sheet();
    ASSERT_NE(box, nullptr);
    application->Quit();
    EXPECT_EQ(quits, 0);
    press(box->windowHandle(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(runUntil([&] { return quits == 1; }));
    EXPECT_TRUE(main->isClosed());
    EXPECT_EQ(application->WindowCount(), 0);
}

TEST_F(ClosingTest, DontSaveResumesTheQuit) {
    auto main = quitWithAModifiedDocument();
    auto* box = sheet();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(quits, 0);
    press(box->windowHandle(), Qt::Key_D, Qt::ControlModifier);
    ASSERT_TRUE(runUntil([&] { return quits == 1; }));
    EXPECT_TRUE(main->isClosed());
    EXPECT_EQ(application->WindowCount(), 0);
}

} // namespace
} // namespace kivo::test
