#include "tests/demo/DemoPageTest.h"

#include "app/menus/MainMenuBar.h"
#include "demo/DemoRegistration.h"
#include "demo/mainwindow/demoWindow.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/graphics/Clipboard.h"
#include "platform/rendo/menus/MenuSystem.h"
#include "platform/rendo/ui/controls/PushButton.h"
#include "platform/rendo/ui/textarea/TextArea.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kivo::test {
namespace {

// One accessor of the window, its typed result seen as a plain item.
template <auto accessor> rendo::Ref<rendo::MenuItem> item(const demoWindow& window) {
    return (window.*accessor)();
}

class MenuCommandsTest : public DemoPageTest {
protected:
    MenuCommandsTest() {
        demo::registerWithShell();
        window = makeFrameworkWindow<demoWindow>();
        window->setBounds(rendo::New<rendo::Rect>(100, 80, 600, 400));
        window->Show();
        activate(window);
    }

    // The enabling pass the framework runs before a menu opens, with this window in front.
    void updateMenus() { rendo::MenuSystem::updateEnabling(*window->MenuBar()); }

    rendo::Ref<rendo::FolderItem> existingFile(const char* name) {
        std::ofstream(folder() / name) << "text";
        return rendo::New<rendo::FolderItem>((folder() / name).string());
    }

    // A text area of the page shown, as the text pages put in the window.
    rendo::Ref<rendo::TextArea> pageTextArea() {
        auto area = rendo::New<rendo::TextArea>();
        area->setWidth(200);
        area->setHeight(100);
        window->AddControl(area);
        return area;
    }

    rendo::Ref<demoWindow> window;
};

// Each of the window's accessors answers the bar's item of its own name (the typed ones would raise
// on an item of another kind), menus included.
TEST_F(MenuCommandsTest, EveryAccessorAnswersItsItem) {
    struct Case {
        const char* name;
        rendo::Ref<rendo::MenuItem> (*accessor)(const demoWindow&);
        const char* title;
    };
    const Case cases[] = {
        { "HelpMenu", &item<&demoWindow::HelpMenu>, "Help" },
        { "HelpApphelp", &item<&demoWindow::HelpApphelp>, "App Help" },
        { "UntitledSeparator3", &item<&demoWindow::UntitledSeparator3>, "-" },
        { "HelpVisitpublishersWebsite", &item<&demoWindow::HelpVisitpublishersWebsite>,
          "Visit <publisher>'s Website..." },
        { "HelpContactpublisher", &item<&demoWindow::HelpContactpublisher>,
          "Contact <publisher> for support or feedback..." },
        { "UntitledSeparator2", &item<&demoWindow::UntitledSeparator2>, "-" },
        { "HelpAboutAppName", &item<&demoWindow::HelpAboutAppName>, "About App Name" },
        { "WindowMenu", &item<&demoWindow::WindowMenu>, "Window" },
        { "ViewMenu", &item<&demoWindow::ViewMenu>, "View" },
        { "ViewEnterFullScreen", &item<&demoWindow::ViewEnterFullScreen>, "Enter Full Screen" },
        { "UntitledSeparator1", &item<&demoWindow::UntitledSeparator1>, "-" },
        { "ViewRefresh", &item<&demoWindow::ViewRefresh>, "Refresh" },
        { "UntitledSeparator4", &item<&demoWindow::UntitledSeparator4>, "-" },
        { "ViewMergeAllWindows", &item<&demoWindow::ViewMergeAllWindows>, "Merge All Windows" },
        { "ViewMoveTabtoWindow", &item<&demoWindow::ViewMoveTabtoWindow>, "Move Tab to Window" },
        { "ViewPreviousTab", &item<&demoWindow::ViewPreviousTab>, "Previous Tab" },
        { "ViewNextTab", &item<&demoWindow::ViewNextTab>, "Next Tab" },
        { "EditMenu", &item<&demoWindow::EditMenu>, "&Edit" },
        { "EditPreferences", &item<&demoWindow::EditPreferences>, "Preferences" },
        { "UntitledSeparator6", &item<&demoWindow::UntitledSeparator6>, "-" },
        { "EditShowFonts", &item<&demoWindow::EditShowFonts>, "Show Fonts..." },
        { "EditAddLink", &item<&demoWindow::EditAddLink>, "Add Link..." },
        { "UntitledSeparator7", &item<&demoWindow::UntitledSeparator7>, "-" },
        { "EditFindNext", &item<&demoWindow::EditFindNext>, "Find Next" },
        { "EditFind", &item<&demoWindow::EditFind>, "Find..." },
        { "UntitledSeparator0", &item<&demoWindow::UntitledSeparator0>, "-" },
        { "EditSelectAll", &item<&demoWindow::EditSelectAll>, "Select &All" },
        { "EditSeparator2", &item<&demoWindow::EditSeparator2>, "-" },
        { "EditClear", &item<&demoWindow::EditClear>, "&Delete" },
        { "EditPasteandMatchStyle", &item<&demoWindow::EditPasteandMatchStyle>, "Paste and Match Style" },
        { "EditPaste", &item<&demoWindow::EditPaste>, "&Paste" },
        { "EditCopy", &item<&demoWindow::EditCopy>, "&Copy" },
        { "EditCut", &item<&demoWindow::EditCut>, "Cu&t" },
        { "EditSeparator1", &item<&demoWindow::EditSeparator1>, "-" },
        { "EditUndo", &item<&demoWindow::EditUndo>, "&Undo" },
        { "FileMenu", &item<&demoWindow::FileMenu>, "&File" },
        { "FileShowInFinder", &item<&demoWindow::FileShowInFinder>, "Show In Finder" },
        { "UntitledSeparator5", &item<&demoWindow::UntitledSeparator5>, "-" },
        { "FileQuit", &item<&demoWindow::FileQuit>, "&Quit" },
        { "FileSaveAs", &item<&demoWindow::FileSaveAs>, "Save As..." },
        { "FileDuplicate", &item<&demoWindow::FileDuplicate>, "Duplicate" },
        { "FileSave", &item<&demoWindow::FileSave>, "Save..." },
        { "FileCloseAll", &item<&demoWindow::FileCloseAll>, "Close All" },
        { "FileClose", &item<&demoWindow::FileClose>, "Close" },
        { "UntitledSeparator", &item<&demoWindow::UntitledSeparator>, "-" },
        { "FileOpenRecent", &item<&demoWindow::FileOpenRecent>, "Open Recent" },
        { "FileOpen", &item<&demoWindow::FileOpen>, "Open..." },
        { "FileNew", &item<&demoWindow::FileNew>, "New" },
    };
    for (const auto& [name, accessor, title] : cases) {
        auto found = accessor(*window);
        ASSERT_TRUE(found) << name;
        EXPECT_EQ(found->Name(), name);
        EXPECT_EQ(found->Text(), title) << name;
    }
}

TEST_F(MenuCommandsTest, ADuplicatesTitleDropsTheLastExtension) {
    const std::pair<const char*, const char*> cases[] = {
        { "notes.txt", "notes (copy)" },
        { "archive.tar.gz", "archive.tar (copy)" },
        { "Untitled", "Untitled (copy)" },
        { "Untitled (copy)", "Untitled (copy) (copy)" },
    };
    for (auto [title, expected] : cases)
        EXPECT_EQ(demoWindow::duplicateTitle(title), expected) << title;
}

// Duplicate, whose handler is registered in another letter case, opens a window 20 points lower and
// further right under the copy's title.
TEST_F(MenuCommandsTest, DuplicateOpensAnOffsetCopy) {
    window->setTitle("notes.txt");
    ASSERT_TRUE(window->handleMenuItem("FILEDUPLICATE"));
    ASSERT_TRUE(runUntil([&] { return app->WindowCount() == 2; }));
    rendo::Ref<demoWindow> copy;
    for (int i = 0; i < app->WindowCount(); ++i)
        if (auto other = std::dynamic_pointer_cast<demoWindow>(app->Window(i)); other && other != window)
            copy = other;
    ASSERT_TRUE(copy);
    windows.push_back(copy);
    EXPECT_EQ(copy->Title(), "notes (copy)");
    EXPECT_EQ(copy->Top(), window->Top() + 20);
    EXPECT_EQ(copy->Left(), window->Left() + 20);
    EXPECT_FALSE(copy->file());
}

// Show in Finder needs a file, the tab commands a tab group (WindowTabsTests.cpp of the app's
// tests), Paste and Match Style text on the clipboard and the focus in a text area.
TEST_F(MenuCommandsTest, TheManuallyEnabledItemsFollowTheWindowsState) {
    auto clipboard = rendo::New<rendo::Clipboard>();
    clipboard->setText("pasted");
    clipboard->Close();
    pageTextArea()->SetFocus();
    updateMenus();
    EXPECT_FALSE(window->FileShowInFinder()->Enabled());
    EXPECT_TRUE(window->EditPasteandMatchStyle()->Enabled());
    for (const auto& tab :
         { window->ViewNextTab(), window->ViewPreviousTab(), window->ViewMoveTabtoWindow() })
        if (tab) {
            EXPECT_FALSE(tab->Enabled());
        }

    window->setFile(existingFile("notes.txt"));
    window->setFocus(nullptr);
    updateMenus();
    EXPECT_TRUE(window->FileShowInFinder()->Enabled());
    EXPECT_FALSE(window->EditPasteandMatchStyle()->Enabled());
}

// The pasted text replaces the selection without its styling; outside a text area the command is
// not handled.
TEST_F(MenuCommandsTest, PasteAndMatchStylePastesPlainText) {
    auto clipboard = rendo::New<rendo::Clipboard>();
    clipboard->setText("new");
    clipboard->Close();
    window->setFocus(nullptr);
    EXPECT_FALSE(window->handleMenuItem("EditPasteandMatchStyle"));

    auto area = pageTextArea();
    area->setText("the old text");
    area->SetFocus();
    area->setSelStart(4);
    area->setSelLength(3);
    EXPECT_TRUE(window->handleMenuItem("EditPasteandMatchStyle"));
    EXPECT_EQ(area->Text(), "the new text");
}

// Hiding the file's extension reaches the title when the window is next activated.
TEST_F(MenuCommandsTest, TheTitleFollowsTheFilesDisplayNameOnActivation) {
    auto notes = existingFile("notes.txt");
    window->setFile(notes);
    EXPECT_EQ(window->Title(), "notes.txt");
    auto other = makeFrameworkWindow();
    other->Show();
    activate(other);
    rendo::New<rendo::FolderItem>(notes->NativePath())->setExtensionVisible(false);
    EXPECT_EQ(window->Title(), "notes.txt");
    activate(window);
    ASSERT_TRUE(runUntil([&] { return window->Title() == "notes"; }));
}

} // namespace
} // namespace kivo::test
