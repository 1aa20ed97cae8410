#include "demo/mainwindow/AutosaveFiles.h"
#include "kit/util/OpenRecent.h"
#include "tests/demo/DocumentTest.h"
#include "tests/support/SpecialFiles.h"

#include <gmock/gmock.h>

namespace kivo::test {
namespace {

using DocumentModelTest = DocumentTest;

TEST_F(DocumentModelTest, TheStateSetsTheUnsavedChangesMarkForItsThreeValuesOnly) {
    struct Case {
        std::int64_t state;
        bool markBefore;
        bool markAfter;
    };
    const Case cases[] = {
        { 0, true, false }, { 1, false, true }, { 2, false, true }, { 7, true, true }, { 7, false, false },
    };
    auto main = window("T");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        main->setContentsChanged(c.markBefore);
        main->setState(static_cast<documentState>(c.state));
        EXPECT_EQ(static_cast<std::int64_t>(main->state()), c.state);
        EXPECT_EQ(main->ContentsChanged(), c.markAfter);
    }
}

TEST_F(DocumentModelTest, SettingTheFileTitlesTheWindowAndAddsARecentItemUnlessRestoring) {
    auto main = window("T");
    auto notes = item(textFile("notes.txt"));
    main->setFile(notes);
    EXPECT_EQ(main->Title(), "notes.txt");
    EXPECT_EQ(main->file()->NativePath(), notes->NativePath());
    EXPECT_EQ(recentDocuments(), std::vector<std::string> { notes->NativePath().str() });
    id document =
        objc::send<id>(objc::send<id>(objc::toId(main->Handle()), "windowController"_sel), "document"_sel);
    EXPECT_EQ(Foundation::textOf(objc::send<id>(objc::send<id>(document, "fileURL"_sel), "path"_sel)),
              notes->NativePath());

    VqWindowRestoration::setStatus(VqWindowRestoration::restoring);
    main->setFile(item(textFile("kept.txt")));
    VqWindowRestoration::setStatus(VqWindowRestoration::idle);
    EXPECT_EQ(main->Title(), "kept.txt");
    EXPECT_EQ(recentDocuments(), std::vector<std::string> { notes->NativePath().str() }) << "no recent item";
}

TEST_F(DocumentModelTest, TheFileStaysAtItsPathWhenItIsRenamed) {
    auto main = window("T");
    main->setFile(item(textFile("before.txt")));
    std::filesystem::rename(folder() / "before.txt", folder() / "after.txt");
    EXPECT_EQ(main->file()->NativePath(), (folder() / "before.txt").string());
}

TEST_F(DocumentModelTest, OpenFileReadsRegularFilesOnlyAndReportsWhy) {
    auto main = window("T");
    rendo::String error;
    EXPECT_TRUE(main->openFile(item(textFile("a.txt", std::string(200000, 'x'))), error));
    EXPECT_EQ(error, "");

    EXPECT_FALSE(main->openFile(item(folder() / "missing.txt"), error));
    EXPECT_EQ(error, "Failed to read file: 2 Cannot open \"" + (folder() / "missing.txt").string() +
                         "\": No such file or directory");

    // A pipe or device used to hang the launch that restored it, or to read without end.
    for (const SpecialFileCase& special : kSpecialFiles) {
        SCOPED_TRACE(special.name);
        const auto path = folder() / "special";
        makeSpecialFile(path, special.kind);
        error = "";
        EXPECT_FALSE(main->openFile(item(path), error));
        EXPECT_THAT(error.str(), ::testing::StartsWith("Failed to read file: 22 Cannot read \""));
    }
}

TEST_F(DocumentModelTest, WriteDataMakesTheFileExistAndLeavesAnExistingOneAsItIs) {
    auto main = window("T");
    rendo::String error;
    const auto fresh = folder() / "fresh.txt";
    EXPECT_TRUE(main->writeData(item(fresh), error));
    EXPECT_TRUE(std::filesystem::is_regular_file(fresh));
    EXPECT_EQ(std::filesystem::file_size(fresh), 0u);

    const auto kept = textFile("kept.txt", "keep me\n");
    EXPECT_TRUE(main->writeData(item(kept), error));
    EXPECT_EQ(contentsOf(kept), "keep me\n");
    EXPECT_EQ(error, "");

    // Used to answer False without a reason, which saving counted as done.
    EXPECT_FALSE(main->writeData(item(folder() / "no such folder" / "a.txt"), error));
    EXPECT_THAT(error.str(), ::testing::HasSubstr("No such file or directory"));
}

TEST_F(DocumentModelTest, AutosaveNamesTakeTheFirstFreeNumberAndKeepIt) {
    for (const char* taken : { "T (1).text", "T (2).text" })
        std::ofstream(autosaveFolder() / taken) << "x";
    auto main = window("T", documentState::modified);
    rendo::String error;
    ASSERT_TRUE(main->autoSave(error)) << error.str();
    EXPECT_EQ(main->state(), documentState::autosaved);
    EXPECT_TRUE(main->ContentsChanged());
    EXPECT_TRUE(std::filesystem::exists(autosaveFolder() / "T (3).text"));
    EXPECT_EQ(main->storeData()->Value("autoSave").StringValue(), (autosaveFolder() / "T (3).text").string());

    std::filesystem::remove(autosaveFolder() / "T (1).text");
    main->setState(documentState::modified);
    ASSERT_TRUE(main->autoSave(error));
    EXPECT_FALSE(std::filesystem::exists(autosaveFolder() / "T (1).text")) << "the chosen file is kept";
    EXPECT_TRUE(std::filesystem::exists(autosaveFolder() / "T (3).text"));

    EXPECT_TRUE(main->autoSave(error)) << "nothing to write once autosaved";
}

// A title holding "/" used to name a file in another folder, or none at all; one holding NUL raised.
TEST_F(DocumentModelTest, AutosaveNamesStayInTheAutosaveFolder) {
    std::filesystem::create_directories(autosaveFolder() / "a");
    std::filesystem::create_symlink(folder() / "outside.text", autosaveFolder() / "x (1).text");
    struct Case {
        std::string title;
        const char* chosen;
    };
    const Case cases[] = {
        { "a/b", "a-b (1).text" },
        { "../../escape", "..-..-escape (1).text" },
        { "x", "x (2).text" }, // "x (1).text" is a link leading out of the folder
        { std::string("a\0b", 3), "a-b (2).text" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        auto main = window(c.title, documentState::modified);
        rendo::String error;
        ASSERT_TRUE(main->autoSave(error)) << error.str();
        EXPECT_TRUE(std::filesystem::is_regular_file(autosaveFolder() / c.chosen));
    }
    EXPECT_FALSE(std::filesystem::exists(folder() / "outside.text"));
}

TEST_F(DocumentModelTest, AutosaveWritesInPlaceUnlessCloseAlwaysConfirmsChanges) {
    const auto document = folder() / "in place.txt";
    auto main = window("T", documentState::modified);
    main->setFile(item(document));
    rendo::String error;
    ASSERT_TRUE(main->autoSave(error));
    EXPECT_EQ(main->state(), documentState::saved);
    EXPECT_FALSE(main->ContentsChanged());
    EXPECT_TRUE(std::filesystem::exists(document));
    EXPECT_TRUE(std::filesystem::is_empty(autosaveFolder()));

    setCloseAlwaysConfirmsChanges(true);
    main->setState(documentState::modified);
    ASSERT_TRUE(main->autoSave(error));
    EXPECT_EQ(main->state(), documentState::autosaved);
    EXPECT_TRUE(std::filesystem::exists(autosaveFolder() / "in place.txt (1).text"));
}

TEST_F(DocumentModelTest, AFailedWriteInPlaceFallsBackToTheAutosaveFolder) {
    auto main = window("gone.txt", documentState::modified);
    main->setFile(item(folder() / "gone" / "gone.txt"));
    rendo::String error;
    ASSERT_TRUE(main->autoSave(error));
    EXPECT_EQ(main->state(), documentState::autosaved);
    EXPECT_TRUE(std::filesystem::exists(autosaveFolder() / "gone.txt (1).text"));
}

TEST_F(DocumentModelTest, AFailedAutosaveKeepsTheStateAndTellsWhy) {
    auto main = window(std::string(300, 'L'), documentState::modified);
    rendo::String error;
    EXPECT_FALSE(main->autoSave(error));
    EXPECT_EQ(main->state(), documentState::modified);
    EXPECT_THAT(error.str(), ::testing::HasSubstr("File name too long"));
}

TEST_F(DocumentModelTest, SaveAsSuggestsTheTitleAsTextAndMakesTheChosenFileTheDocument) {
    auto openRecent = rendo::New<rendo::MenuItem>("Open Recent");
    KIVO::makeOpenRecent(openRecent);
    auto main = window("Report.old", documentState::modified);
    main->Show();
    rendo::String error;
    ASSERT_TRUE(main->autoSave(error));
    const auto autosaved = autosaveFolder() / "Report.old (1).text";
    ASSERT_TRUE(std::filesystem::exists(autosaved));

    QString suggested;
    const auto chosen = folder() / "Report.txt";
    auto answer = answerSaveDialog(suggested, chosen);
    EXPECT_TRUE(main->performSaveWithDialog(nullptr));
    EXPECT_EQ(suggested, "Report.txt");
    EXPECT_TRUE(std::filesystem::is_regular_file(chosen));
    EXPECT_EQ(main->Title(), "Report.txt");
    EXPECT_EQ(main->file()->NativePath(), chosen.string());
    EXPECT_EQ(main->state(), documentState::saved);
    EXPECT_FALSE(main->ContentsChanged());
    ASSERT_GE(openRecent->Count(), 1);
    EXPECT_EQ(openRecent->Item(0)->Tag().StringValue(), chosen.string());
    EXPECT_FALSE(std::filesystem::exists(autosaved)) << "a done save removes the autosave file";
    EXPECT_FALSE(main->storeData()->HasName("autoSave"));
    main->close();
}

TEST_F(DocumentModelTest, ACancelledSaveDialogChangesNothing) {
    auto main = window("Draft", documentState::modified);
    main->Show();
    QString suggested;
    auto answer = answerSaveDialog(suggested, {});
    EXPECT_FALSE(main->performSaveWithDialog(nullptr));
    EXPECT_EQ(suggested, "Draft.txt");
    EXPECT_EQ(main->state(), documentState::modified);
    EXPECT_EQ(main->file(), nullptr);
    EXPECT_EQ(main->Title(), "Draft");
    main->setState(documentState::saved);
    main->close();
}

TEST_F(DocumentModelTest, AFailedSaveShowsWhyAndChangesNothing) {
    auto main = window("T", documentState::modified);
    std::optional<BoxTexts> shown;
    auto answer = confirmNextBox(shown);
    EXPECT_FALSE(main->performSaveWithDialog(item(folder() / "no such folder" / "a.txt")));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->message, "Unable to save the file");
    EXPECT_TRUE(shown->explanation.contains("No such file or directory")) << shown->explanation.toStdString();
    EXPECT_EQ(main->state(), documentState::modified);
    EXPECT_EQ(main->file(), nullptr);
}

} // namespace
} // namespace kivo::test
