#include "kit/util/AskToSave.h"
#include "platform/rendo/system/LocalizedStrings.h"
#include "tests/kit/KitTest.h"

namespace kivo::test {
namespace {

using AskToSaveTest = KitTest;

struct AskToSaveCase {
    bool untitled;
    const char* title;
    const char* message;
    const char* explanation;
    const char* alternate;
};

TEST_F(AskToSaveTest, BothVariantsAreReturnedUnshown) {
    const AskToSaveCase cases[] = {
        { false, "Notes", R"(Do you want to save the changes made to the document "Notes"?)",
          R"(If you click "Don't Save" these changes will be lost. This operation can not be undone. Once they're gone, they're gone for good.)",
          "Don't Save" },
        { true, "Untitled", R"(Do you wish to keep the document "Untitled"?)",
          "You can choose to save your changes, or delete this document immediately. You can't undo this "
          "action.",
          "Delete" },
    };
    for (const AskToSaveCase& c : cases) {
        auto window = makeFrameworkWindow();
        window->setTitle(c.title);
        auto dialog = KIVO::askToSaveChangesPrepareDialog(window, c.untitled);
        EXPECT_EQ(dialog->Message().str(), c.message);
        EXPECT_EQ(dialog->Explanation().str(), c.explanation);
        EXPECT_EQ(dialog->ActionButton()->Caption(), "Save");
        EXPECT_EQ(dialog->AlternateActionButton()->Caption().str(), c.alternate);
        EXPECT_EQ(dialog->CancelButton()->Caption(), "Cancel");
        EXPECT_TRUE(dialog->AlternateActionButton()->Visible() && dialog->CancelButton()->Visible());
        EXPECT_NE(KIVO::askToSaveChangesPrepareDialog(window, c.untitled), dialog)
            << "a new dialog each time";
    }
    EXPECT_TRUE(dialogs.empty()) << "nothing was shown";
    EXPECT_THROW(KIVO::askToSaveChangesPrepareDialog(nullptr, false), rendo::NilObjectException);
}

TEST_F(AskToSaveTest, OnlyTheFirstPlaceholderOfATranslationIsReplaced) {
    const auto previous = rendo::resourcesFolder();
    std::filesystem::create_directories(folder() / "en.lproj");
    std::ofstream(folder() / "en.lproj" / "Localizable.strings")
        << R"("KIVO.kDialogCaptionDoYouWantToSaveChangesMessage" = "<fileName/> or <fileName/>?";)"
        << "\n"
        << R"("KIVO.kDialogCaptionAskToConfirmChangesUntitledTitle" = "Keep it?";)"
        << "\n";
    rendo::setResourcesFolder(folder());
    auto window = makeFrameworkWindow();
    window->setTitle("Notes");
    EXPECT_EQ(KIVO::askToSaveChangesPrepareDialog(window, false)->Message(), "Notes or <fileName/>?");
    EXPECT_EQ(KIVO::askToSaveChangesPrepareDialog(window, true)->Message(), "Keep it?");
    rendo::setResourcesFolder(previous);
}

} // namespace
} // namespace kivo::test
