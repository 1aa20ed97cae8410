#include "app/menus/MainMenuBar.h"
#include "demo/mainwindow/demoWindow.h"
#include "demo/windows/quicktimePlayerWindow.h"
#include "tests/app/ShellTest.h"

namespace kivo::test {
namespace {

using MenuBarTest = ShellTest;

struct MenuRow {
    const char* menu;
    std::vector<const char*> items;
};

TEST_F(MenuBarTest, TheBarIsBuiltFromItsTablesInOrder) {
    auto bar = rendo::New<MainMenuBar>();
    bar->Constructor();
    const MenuRow menus[] = {
        { "FileMenu",
          { "FileNew", "FileOpen", "FileOpenRecent", "UntitledSeparator", "FileClose", "FileCloseAll",
            "FileSave", "FileDuplicate", "FileSaveAs", "FileQuit", "UntitledSeparator5",
            "FileShowInFinder" } },
        { "EditMenu",
          { "EditUndo", "EditSeparator1", "EditCut", "EditCopy", "EditPaste", "EditPasteandMatchStyle",
            "EditClear", "EditSeparator2", "EditSelectAll", "UntitledSeparator0", "EditFind", "EditFindNext",
            "UntitledSeparator7", "EditAddLink", "EditShowFonts", "UntitledSeparator6", "EditPreferences" } },
        { "ViewMenu",
          { "ViewNextTab", "ViewPreviousTab", "ViewMoveTabtoWindow", "ViewMergeAllWindows",
            "UntitledSeparator4", "ViewRefresh", "UntitledSeparator1", "ViewEnterFullScreen" } },
        { "WindowMenu", {} },
        { "HelpMenu",
          { "HelpAboutAppName", "UntitledSeparator2", "HelpContactpublisher", "HelpVisitpublishersWebsite",
            "UntitledSeparator3", "HelpApphelp" } },
    };
    ASSERT_EQ(bar->Count(), 5);
    for (std::int64_t m = 0; m < 5; ++m) {
        auto menu = bar->Item(m);
        SCOPED_TRACE(menu->Name().str());
        EXPECT_EQ(menu->Name(), menus[m].menu);
        EXPECT_TRUE(menu->AutoEnabled());
        ASSERT_EQ(menu->Count(), static_cast<std::int64_t>(menus[m].items.size()));
        for (std::int64_t i = 0; i < menu->Count(); ++i)
            EXPECT_EQ(menu->Item(i)->Name().str(), menus[m].items[i]);
    }
    std::vector<std::string> captions;
    for (std::int64_t m = 0; m < 5; ++m)
        captions.push_back(bar->Item(m)->Text().str());
    EXPECT_EQ(captions, (std::vector<std::string> { "&File", "&Edit", "View", "Window", "Help" }));
}

TEST_F(MenuBarTest, EachItemHasItsCaptionShortcutEnablingAndKind) {
    struct Case {
        const char* name;
        const char* caption;
        const char* shortcut;
        bool autoEnabled;
    };
    const Case cases[] = {
        { "FileNew", "New", "Cmd+N", true },
        { "FileOpen", "Open...", "Cmd+O", true },
        { "FileOpenRecent", "Open Recent", "", true },
        { "FileCloseAll", "Close All", "Cmd+Option+W", true },
        { "FileSaveAs", "Save As...", "Cmd+Shift+Option+S", true },
        { "FileQuit", "&Quit", "Cmd+Q", true },
        { "FileShowInFinder", "Show In Finder", "", false },
        { "EditCut", "Cu&t", "Cmd+X", true },
        { "EditPasteandMatchStyle", "Paste and Match Style", "Cmd+Shift+Option+V", false },
        { "EditSelectAll", "Select &All", "Cmd+A", true },
        { "EditFind", "Find...", "Cmd+F", false },
        { "EditShowFonts", "Show Fonts...", "Cmd+T", false },
        { "EditPreferences", "Preferences", "Cmd+,", true },
        { "ViewNextTab", "Next Tab", "Cmd+]", false },
        { "ViewRefresh", "Refresh", "Cmd+R", false },
        { "ViewEnterFullScreen", "Enter Full Screen", "", true },
        { "HelpAboutAppName", "About App Name", "", true },
        { "HelpContactpublisher", "Contact <publisher> for support or feedback...", "", true },
        { "HelpVisitpublishersWebsite", "Visit <publisher>'s Website...", "", true },
        { "UntitledSeparator2", "-", "", true },
    };
    auto bar = rendo::New<MainMenuBar>();
    bar->Constructor();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto item = bar->FindItem(c.name);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->Text(), c.caption);
        EXPECT_EQ(item->Shortcut().str(), c.shortcut);
        EXPECT_EQ(item->AutoEnabled(), c.autoEnabled);
        EXPECT_TRUE(item->Visible());
    }
    EXPECT_TRUE(rendo::IsA<rendo::QuitMenuItem>(bar->FindItem("FileQuit")));
    EXPECT_TRUE(rendo::IsA<rendo::PrefsMenuItem>(bar->FindItem("EditPreferences")));
    EXPECT_TRUE(rendo::IsA<rendo::ApplicationMenuItem>(bar->FindItem("HelpAboutAppName")));
    EXPECT_TRUE(rendo::IsA<rendo::ApplicationMenuItem>(bar->FindItem("UntitledSeparator2")));
    int disabled = 0;
    for (std::int64_t m = 0; m < bar->Count(); ++m)
        for (std::int64_t i = 0; i < bar->Item(m)->Count(); ++i)
            disabled += bar->Item(m)->Item(i)->AutoEnabled() ? 0 : 1;
    EXPECT_EQ(disabled, 11);
}

TEST_F(MenuBarTest, OneBarServesTheApplicationAndEveryDocumentWindow) {
    auto bar = MainMenuBar::instance();
    EXPECT_EQ(MainMenuBar::instance(), bar);
    EXPECT_EQ(application->MenuBar(), bar);
    EXPECT_EQ(rendo::New<demoWindow>()->MenuBar(), bar);
    EXPECT_EQ(rendo::New<quicktimePlayerWindow>()->MenuBar(), bar);
    EXPECT_EQ(FileSaveAs(), bar->FindItem("FileSaveAs"));
    EXPECT_TRUE(HelpAboutAppName());
    EXPECT_EQ(WindowMenu()->Count(), 0) << "filled at start-up";
}

TEST_F(MenuBarTest, HandlersAreMatchedToItemNamesWithoutRegardToCase) {
    EXPECT_TRUE(application->hasMenuHandler("filenew"));
    EXPECT_TRUE(application->hasMenuHandler("EDITPREFERENCES"));
    EXPECT_FALSE(application->hasMenuHandler("FileClose")) << "the windows answer it";
    EXPECT_TRUE(application->handleMenuItem("FILENEW"));
    ASSERT_TRUE(runUntil([&] { return application->WindowCount() == 1 && application->Window(0); }));
    EXPECT_TRUE(rendo::IsA<demoWindow>(application->Window(0)));

    dialogButton = rendo::DialogButton::Cancel;
    EXPECT_TRUE(application->handleMenuItem("fileOpen")) << "a cancelled Open dialog is no failure";
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].filter, "Text");
    EXPECT_EQ(application->WindowCount(), 1);
}

} // namespace
} // namespace kivo::test
