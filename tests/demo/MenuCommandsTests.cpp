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

// Show in Finder needs a file, the tab commands a tab group (never here: Linux has no window tabs),
// Paste and Match Style text on the clipboard and the focus in a text area.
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
