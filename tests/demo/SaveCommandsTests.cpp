// The main window's Save and Save As commands, chosen by their menu items' names: Save asks for a file
// only while the document has none, Save As always asks, and both count as handled whatever the save
// did.

#include "tests/demo/DocumentTest.h"

#include <gtest/gtest.h>

namespace kivo::test {
namespace {

using SaveCommandsTest = DocumentTest;

TEST_F(SaveCommandsTest, SaveAsksOnlyWithoutAFileAndSaveAsAlwaysAsks) {
    auto main = window("Notes", documentState::modified);
    main->Show();
    const auto chosen = folder() / "Notes.txt";
    QString suggested;
    {
        auto answer = answerSaveDialog(suggested, chosen);
        EXPECT_TRUE(main->handleMenuItem("FileSave"));
    }
    EXPECT_EQ(suggested, "Notes.txt");
    EXPECT_TRUE(std::filesystem::is_regular_file(chosen));
    ASSERT_TRUE(main->file());
    EXPECT_EQ(main->file()->NativePath(), chosen.string());
    EXPECT_EQ(main->state(), documentState::saved);

    // Saved into its file without a dialog: the file removed behind its back is written again.
    bool asked = false;
    auto refuse = whenModalShows<QFileDialog>([&asked](QFileDialog& dialog) {
        asked = true;
        press(dialog.windowHandle(), Qt::Key_Escape);
    });
    std::filesystem::remove(chosen);
    main->setState(documentState::modified);
    EXPECT_TRUE(main->handleMenuItem("FileSave"));
    EXPECT_FALSE(asked);
    EXPECT_TRUE(std::filesystem::is_regular_file(chosen));
    EXPECT_EQ(main->state(), documentState::saved);
    refuse.reset();

    // Save As asks even so; cancelled, the command is still handled and the file stays.
    suggested.clear();
    {
        auto answer = answerSaveDialog(suggested, {});
        EXPECT_TRUE(main->handleMenuItem("FileSaveAs"));
    }
    EXPECT_EQ(suggested, "Notes.txt");
    EXPECT_EQ(main->file()->NativePath(), chosen.string());
    main->close();
}

} // namespace
} // namespace kivo::test
