#include "bridge/support/SystemInfo.h"
#include "kit/util/ManagedMenus.h"
#include "platform/cocoa/appkit/application/NSMenu.h"
#include "platform/cocoa/foundation/system/NSBundle.h"
#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/menus/MenuBar.h"
#include "platform/rendo/menus/MenuSystem.h"
#include "tests/kit/KitTest.h"
#include "tests/ui/WindowInput.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>

#include <fstream>

namespace kivo::test {
namespace {

using rendo::MenuItem;
using rendo::New;
using rendo::Ref;

id native(const Ref<rendo::Window>& window) {
    return objc::toId(window->Handle());
}

Ref<MenuItem> item(const char* text, const char* name = "") {
    auto made = New<MenuItem>(text);
    made->setName(name);
    return made;
}

// A menu bar as the application hands it to the kit: File (Close, Close All), View (Enter Full
// Screen), the application menu (About), Help and an empty Window menu.
class ManagedMenuTest : public KitTest {
protected:
    ManagedMenuTest() {
        for (const auto& menu : { file, view, appMenu, help, windowMenu })
            bar->AddMenu(menu);
        file->Append(item("Close", "FileClose"));
        file->Append(closeAll);
        view->Append(fullScreen);
        about->setKeyboardShortcut("Cmd+I");
        appMenu->Append(about);
        help->Append(helpItem);
        app->setMenuBar(bar);
    }

    void build(bool withWindowCommands = true) {
        KIVO::makeCloseAll(closeAll);
        KIVO::makeFullScreenMenuItem(fullScreen);
        KIVO::makeAboutApplication(about);
        KIVO::makeApplicationHelp(helpItem);
        KIVO::makeWindowMenu(windowMenu, withWindowCommands);
    }

    // The Open Recent submenu as its builder leaves it: entries, a separator and Clear Menu, all
    // carrying the shared handlers.
    Ref<MenuItem> openRecent(const std::vector<std::string>& paths) {
        auto submenu = item("Open Recent", "OpenRecentMenu");
        file->Append(submenu);
        for (const std::string& path : paths) {
            auto entry = item(path.c_str(), "recentItem");
            entry->setTag(rendo::String(path));
            submenu->Append(entry);
        }
        submenu->Append(item("-"));
        submenu->Append(item("Clear Menu", "clearRecentItems"));
        for (std::int64_t index = 0; index < submenu->Count(); ++index)
            if (!submenu->Item(index)->isSeparator()) {
                KIVO::attachManagedAction(submenu->Item(index));
                KIVO::attachManagedEnable(submenu->Item(index));
            }
        KIVO::attachManagedEnable(submenu);
        KIVO::managedMenuItems().push_back(submenu);
        return submenu;
    }

    Ref<MenuItem> find(const char* name) const { return bar->FindItem(name); }
    bool choose(const char* name) { return KIVO::managedMenuitemAction(find(name)); }

    std::vector<std::string> enabledNames() {
        rendo::MenuSystem::updateEnabling(*bar);
        std::vector<std::string> names;
        collectEnabled(*bar, names);
        return names;
    }

    static void collectEnabled(const MenuItem& menu, std::vector<std::string>& names) {
        for (std::int64_t index = 0; index < menu.Count(); ++index) {
            auto child = menu.Item(index);
            if (child->Count() == 0 && child->Enabled() && !child->Name().IsEmpty())
                names.push_back(child->Name().str());
            collectEnabled(*child, names);
        }
    }

    // The Window menu's window entries as it lists them when it opens: title, and whether checked.
    std::vector<std::pair<std::string, bool>> listedWindows() {
        QMenu* menu = windowMenu->ensureQMenu();
        menu->popup(QPoint(0, 0));
        EXPECT_TRUE(runUntil([&] { return menu->isVisible(); }));
        std::vector<std::pair<std::string, bool>> entries;
        const auto actions = menu->actions();
        for (qsizetype index = windowMenu->Count(); index < actions.size(); ++index)
            entries.emplace_back(actions[index]->text().toStdString(), actions[index]->isChecked());
        menu->hide();
        return entries;
    }

    // A document window with a floating palette in front of it.
    Ref<rendo::Window> documentBehindPalette() {
        auto document = makeFrameworkWindow();
        document->setTitle("Document");
        activate(document);
        auto palette = makeFrameworkWindow(rendo::FrameTypes::Floating);
        palette->setTitle("Palette");
        palette->Show();
        EXPECT_EQ(app->Window(0), std::static_pointer_cast<rendo::WindowBase>(palette));
        return document;
    }

    std::size_t registeredBefore = KIVO::managedMenuItems().size();
    Ref<rendo::MenuBar> bar = New<rendo::MenuBar>();
    Ref<MenuItem> file = item("File", "FileMenu");
    Ref<MenuItem> view = item("View", "ViewMenu");
    Ref<MenuItem> appMenu = item("App", "AppMenu");
    Ref<MenuItem> help = item("Help", "HelpMenu");
    Ref<MenuItem> windowMenu = item("Window", "Untitled");
    Ref<MenuItem> closeAll = item("Close Everything", "FileCloseAll");
    Ref<MenuItem> fullScreen = item("Full Screen", "ViewFullScreen");
    Ref<MenuItem> about = item("About", "HelpAbout");
    Ref<MenuItem> helpItem = item("Help", "HelpHelp");
};

TEST_F(ManagedMenuTest, BuildersNameTitleAndRegisterTheirItems) {
    build();
    std::vector<std::string> registered;
    for (std::size_t index = registeredBefore; index < KIVO::managedMenuItems().size(); ++index)
        registered.push_back(KIVO::managedMenuItems()[index]->Name().str());
    EXPECT_EQ(registered, (std::vector<std::string> { "fileCloseAll", "viewFullScreen", "appAboutApp",
                                                      "helpApplicationHelp", "WindowMinimize", "WindowZoom",
                                                      "windowCenter", "WindowBringAllToFront" }));

    struct Case {
        const char* name;
        std::string text;
        const char* shortcut;
        bool autoEnabled;
        bool alternate;
        bool enableHandler;
    };
    const std::string appName = KIVO::infoLocalizedAppName(app).str();
    const Case cases[] = {
        { "fileCloseAll", "Close All", "option-command-W", false, true, true },
        { "viewFullScreen", "Enter Full Screen", "Ctrl-Cmd-F", false, false, true },
        { "appAboutApp", "About " + appName, "Cmd+I", true, false, false },
        { "helpApplicationHelp", appName + " Help", "", true, false, false },
        { "WindowMinimize", "Minimize", "command-M", false, false, true },
        { "WindowZoom", "Zoom", "command-shift-M", false, false, true },
        { "windowCenter", "Center", "alt-shift-command-M", false, true, true },
        { "WindowBringAllToFront", "Bring All to Front", "", false, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto made = find(c.name);
        ASSERT_TRUE(made);
        EXPECT_EQ(made->Text().str(), c.text);
        EXPECT_EQ(made->KeyboardShortcut().str(), c.shortcut);
        EXPECT_EQ(made->AutoEnabled(), c.autoEnabled);
        EXPECT_EQ(bool(objc::send<BOOL>(objc::toId(made->Handle(0)), "isAlternate"_sel)), c.alternate);
        EXPECT_TRUE(made->IsEventImplemented("Action"));
        EXPECT_EQ(made->IsEventImplemented("EnableMenu"), c.enableHandler);
    }
    EXPECT_EQ(windowMenu->Name(), "WindowMenu");
    id windows = objc::send<id>(AppKit::NSApplicationSharedApplication, "windowsMenu"_sel);
    EXPECT_EQ(windows, objc::send<id>(objc::toId(windowMenu->Handle(0)), "submenu"_sel));
    EXPECT_TRUE(cocoa::isWindowsMenu(windows));
}

TEST_F(ManagedMenuTest, TheWindowMenuWithAndWithoutItsWindowCommands) {
    const std::pair<bool, std::vector<std::string>> cases[] = {
        { true, { "Minimize", "Zoom", "Center", "-", "Bring All to Front", "-", "-" } },
        { false, { "Bring All to Front", "-", "-" } },
    };
    for (const auto& [withCommands, texts] : cases) {
        auto menu = item("Window");
        bar->AddMenu(menu);
        KIVO::makeWindowMenu(menu, withCommands);
        std::vector<std::string> shown;
        for (std::int64_t index = 0; index < menu->Count(); ++index)
            shown.push_back(menu->Item(index)->Text().str());
        EXPECT_EQ(shown, texts);
        EXPECT_TRUE(cocoa::isWindowsMenu(objc::send<id>(objc::toId(menu->Handle(0)), "submenu"_sel)))
            << "the menu becomes the Windows menu either way";
        bar->Remove(menu);
    }
}

TEST_F(ManagedMenuTest, WithNoWindowOnlyOpenRecentIsEnabled) {
    build();
    openRecent({ "/tmp/a.txt" });
    EXPECT_EQ(enabledNames(), (std::vector<std::string> { "recentItem", "clearRecentItems", "appAboutApp",
                                                          "helpApplicationHelp" }));
    EXPECT_EQ(fullScreen->Text(), "Enter Full Screen");
}

TEST_F(ManagedMenuTest, EnablingFollowsTheDocumentWindowBehindAPalette) {
    build();
    auto document = documentBehindPalette();
    EXPECT_EQ(enabledNames(),
              (std::vector<std::string> { "FileClose", "fileCloseAll", "viewFullScreen", "appAboutApp",
                                          "helpApplicationHelp", "WindowMinimize", "WindowZoom",
                                          "windowCenter", "WindowBringAllToFront" }));

    document->setHasMinimizeButton(false);
    document->setHasMaximizeButton(false);
    document->setHasFullScreenButton(false);
    auto names = enabledNames();
    for (const char* gone : { "WindowMinimize", "WindowZoom", "viewFullScreen" })
        EXPECT_EQ(std::ranges::count(names, gone), 0) << gone;
    EXPECT_EQ(fullScreen->Text(), "Enter Full Screen");

    document->setHasFullScreenButton(true);
    document->setFullScreen(true);
    enabledNames();
    EXPECT_EQ(fullScreen->Text(), "Exit Full Screen");
    document->setFullScreen(false);
    enabledNames();
    EXPECT_EQ(fullScreen->Text(), "Enter Full Screen");
}

TEST_F(ManagedMenuTest, WindowCommandsActOnTheDocumentWindowNotThePalette) {
    build();
    auto document = documentBehindPalette();
    auto palette = windows.back();

    EXPECT_FALSE(choose("viewFullScreen")) << "the action never stops the application's handlers";
    EXPECT_TRUE(document->FullScreen());
    EXPECT_FALSE(palette->FullScreen());
    choose("viewFullScreen");
    EXPECT_FALSE(document->FullScreen());

    document->setLeft(10);
    document->setTop(10);
    choose("windowCenter");
    EXPECT_NE(document->Left(), 10);
    EXPECT_EQ(palette->Title(), "Palette");

    choose("WindowZoom");
    EXPECT_TRUE(runUntil([&] { return bool(objc::send<BOOL>(native(document), "isZoomed"_sel)); }));
    EXPECT_FALSE(objc::send<BOOL>(native(palette), "isZoomed"_sel));

    choose("WindowMinimize");
    EXPECT_TRUE(runUntil([&] { return bool(objc::send<BOOL>(native(document), "isMiniaturized"_sel)); }));
    EXPECT_FALSE(objc::send<BOOL>(native(palette), "isMiniaturized"_sel));
}

TEST_F(ManagedMenuTest, WindowCommandsDoNothingWithoutADocumentWindow) {
    build();
    auto palette = makeFrameworkWindow(rendo::FrameTypes::Floating);
    palette->Show();
    for (const char* name : { "WindowMinimize", "windowCenter", "WindowZoom", "viewFullScreen" })
        EXPECT_FALSE(choose(name)) << name;
    processEvents();
    EXPECT_FALSE(palette->FullScreen());
    EXPECT_FALSE(objc::send<BOOL>(native(palette), "isMiniaturized"_sel));
}

TEST_F(ManagedMenuTest, CloseAllAsksEveryWindowPastOneThatCancels) {
    build();
    auto first = makeFrameworkWindow();
    auto keeper = makeFrameworkWindow();
    auto tool = makeFrameworkWindow(rendo::FrameTypes::Floating);
    keeper->CancelClose = [this](bool) {
        log.push_back("keeper asked");
        return true;
    };
    for (const auto& window : { first, keeper, tool })
        window->Show();
    choose("fileCloseAll");
    EXPECT_EQ(log, std::vector<std::string> { "keeper asked" });
    ASSERT_EQ(app->WindowCount(), 1);
    EXPECT_EQ(app->Window(0), std::static_pointer_cast<rendo::WindowBase>(keeper));
    EXPECT_FALSE(first->Visible());
    EXPECT_FALSE(tool->Visible());
}

// Records the windows sent orderFront:, then orders them as NSWindow does.
std::vector<id> s_orderedFront;
IMP s_orderFront = nullptr;
void recordOrderFront(id window, SEL selector, id sender) {
    s_orderedFront.push_back(window);
    reinterpret_cast<void (*)(id, SEL, id)>(s_orderFront)(window, selector, sender);
}

TEST_F(ManagedMenuTest, BringAllToFrontRaisesEveryWindowInItsOrder) {
    build();
    std::vector<id> made;
    for (const char* title : { "Back", "Middle", "Front" }) {
        auto window = makeFrameworkWindow();
        window->setTitle(title);
        activate(window);
        made.push_back(native(window));
    }
    id application = AppKit::NSApplicationSharedApplication;
    id before = objc::send<id>(application, "orderedWindows"_sel);
    ASSERT_EQ(objc::send<NSUInteger>(before, "count"_sel), 3u);
    EXPECT_EQ(objc::send<id>(before, "objectAtIndex:"_sel, NSUInteger(0)), made[2]);

    s_orderFront = method_getImplementation(
        class_getInstanceMethod(objc_getClass("NSWindow"), sel_registerName("orderFront:")));
    s_orderedFront.clear();
    {
        ReplacedMethod replaced("NSWindow", "orderFront:", &recordOrderFront, "v@:@");
        choose("WindowBringAllToFront");
    }
    EXPECT_EQ(s_orderedFront, made) << "back to front, so each comes forward in its order";
    id after = objc::send<id>(application, "orderedWindows"_sel);
    for (NSUInteger index = 0; index < 3; ++index)
        EXPECT_EQ(objc::send<id>(after, "objectAtIndex:"_sel, index), made[2 - index]);
}

TEST_F(ManagedMenuTest, TheWindowsMenuListsTheOpenWindows) {
    build(false);
    auto first = makeFrameworkWindow();
    first->setTitle("First & Foremost");
    activate(first);
    auto second = makeFrameworkWindow();
    second->setTitle("Second");
    activate(second);
    auto palette = makeFrameworkWindow(rendo::FrameTypes::Floating);
    palette->setTitle("Palette");
    palette->Show();

    EXPECT_EQ(listedWindows(), (std::vector<std::pair<std::string, bool>> { { "First && Foremost", false },
                                                                            { "Second", true } }));
    QMenu* menu = windowMenu->ensureQMenu();
    menu->popup(QPoint(0, 0));
    ASSERT_TRUE(runUntil([&] { return menu->isVisible(); }));
    menu->actions()[windowMenu->Count()]->trigger();
    menu->hide();
    EXPECT_TRUE(runUntil([&] { return bool(objc::send<BOOL>(native(first), "isKeyWindow"_sel)); }));

    second->close();
    EXPECT_EQ(listedWindows(), (std::vector<std::pair<std::string, bool>> { { "First && Foremost", true } }))
        << "the list follows the windows each time the menu opens";
}

// The tabs behind a group's selected one are hidden, yet open windows the menu lists.
TEST_F(ManagedMenuTest, TheWindowsMenuListsEveryTabOfAGroup) {
    build(false);
    std::vector<Ref<rendo::Window>> windows;
    for (const char* title : { "One", "Two", "Three" }) {
        windows.push_back(makeFrameworkWindow());
        windows.back()->setTitle(title);
        activate(windows.back());
    }
    for (std::size_t index : { 1, 2 })
        objc::send<void>(native(windows[0]), "addTabbedWindow:ordered:"_sel, native(windows[index]),
                         NSInteger(1));
    objc::send<void>(native(windows[1]), "makeKeyAndOrderFront:"_sel, id(nil));
    ASSERT_TRUE(runUntil([&] { return bool(objc::send<BOOL>(native(windows[1]), "isKeyWindow"_sel)); }));
    EXPECT_EQ(listedWindows(), (std::vector<std::pair<std::string, bool>> {
                                   { "One", false }, { "Two", true }, { "Three", false } }))
        << "every tab, the one in front marked";
}

// Keeps what the About panel was asked to show.
std::map<std::string, std::string> s_aboutOptions;
void recordAboutPanel(id, SEL, id options) {
    s_aboutOptions.clear();
    id keys = objc::send<id>(options, "allKeys"_sel);
    for (NSUInteger index = 0; index < objc::send<NSUInteger>(keys, "count"_sel); ++index) {
        id key = objc::send<id>(keys, "objectAtIndex:"_sel, index);
        s_aboutOptions[text(key)] = text(objc::send<id>(options, "objectForKey:"_sel, key));
    }
}

TEST_F(ManagedMenuTest, TheAboutPanelShowsTheCopyrightAndTheVersion) {
    build();
    auto bundle = folder() / "About.app";
    std::filesystem::create_directories(bundle / "Contents");
    std::ofstream(bundle / "Contents" / "Info.plist")
        << R"(<?xml version="1.0" encoding="UTF-8"?><plist version="1.0"><dict>)"
        << R"(<key>NSHumanReadableCopyright</key><string>© 2024 Publisher</string></dict></plist>)";
    cocoa::setMainBundleForTesting(bundle);
    ReplacedMethod replaced("NSApplication", "orderFrontStandardAboutPanelWithOptions:", &recordAboutPanel,
                            "v@:@");
    struct Case {
        const char* version;
        std::int64_t bug;
        std::string shown;
    };
    const Case cases[] = {
        { " 2.1 ", 0, " 2.1 " },
        { "  ", 0, "3.0" },
        { "", 2, "3.0.2" },
    };
    const std::string architecture = KIVO::infoArchitecture(app, true).str();
    for (const Case& c : cases) {
        rendo::VersionInfo version;
        version.major = 3;
        version.bug = c.bug;
        version.shortVersion = c.version;
        app->setVersionInfo(version);
        EXPECT_FALSE(choose("appAboutApp"));
        EXPECT_EQ(s_aboutOptions["ApplicationVersion"], architecture + " Version " + c.shown);
        EXPECT_EQ(s_aboutOptions["Copyright"], "© 2024 Publisher");
    }
    cocoa::setMainBundleForTesting({});
    choose("appAboutApp");
    EXPECT_EQ(s_aboutOptions["Copyright"], "") << "a bundle without the key";
}

// The message boxes that show, the standard panels among them.
std::vector<QMessageBox*> shownBoxes() {
    std::vector<QMessageBox*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            shown.push_back(box);
    return shown;
}

// Chooses About in the application menu of the window, as a person does; the panel once it shows.
QMessageBox* chooseAbout(const Ref<rendo::Window>& window, const Ref<MenuItem>& about) {
    if (!chooseMenuItem(window, "App", QString::fromStdString(about->Value().str())))
        return nullptr;
    QMessageBox* panel = nullptr;
    runUntil([&] {
        const auto shown = shownBoxes();
        panel = shown.empty() ? nullptr : shown.back();
        return panel != nullptr;
    });
    return panel;
}

// Chosen from the menu as a person chooses it, About shows the application's icon beside its name.
TEST_F(ManagedMenuTest, TheAboutPanelShowsTheApplicationIcon) {
    build();
    auto window = makeFrameworkWindow();
    window->setMenuBar(bar);
    window->Show();
    activate(window);
    QMessageBox* panel = chooseAbout(window, about);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->windowTitle().startsWith("About "));
    const QImage icon = panel->iconPixmap().toImage();
    ASSERT_FALSE(icon.isNull()) << "no icon";
    EXPECT_GT(icon.pixelColor(icon.width() / 2, icon.height() / 2).alpha(), 0) << "an empty icon";
    panel->close();
}

// A second About while the panel shows opened a second panel: the one panel comes to the front as
// the key window instead.
TEST_F(ManagedMenuTest, AboutAskedForAgainBringsItsOnePanelToTheFront) {
    build();
    auto window = makeFrameworkWindow();
    window->setMenuBar(bar);
    activate(window);
    QMessageBox* panel = chooseAbout(window, about);
    ASSERT_NE(panel, nullptr);
    const QPointer<QMessageBox> first = panel;
    activate(window);
    ASSERT_NE(chooseAbout(window, about), nullptr);
    // Whichever panel comes to the front ends the wait: a second one does so as soon as the first.
    ASSERT_TRUE(runUntil([] { return qobject_cast<QMessageBox*>(QApplication::activeWindow()) != nullptr; }))
        << "no panel is key";
    EXPECT_EQ(QApplication::activeWindow(), first.data()) << "the first panel is key";
    EXPECT_EQ(shownBoxes().size(), 1u);
    for (QMessageBox* shown : shownBoxes())
        shown->close();
}

id s_helpSender = nil;
void recordHelp(id, SEL, id sender) {
    s_helpSender = sender;
}

TEST_F(ManagedMenuTest, HelpAsksTheApplicationWithItsNativeItem) {
    build();
    ReplacedMethod replaced("NSApplication", "showHelp:", &recordHelp, "v@:@");
    EXPECT_FALSE(choose("helpApplicationHelp"));
    EXPECT_EQ(s_helpSender, objc::toId(helpItem->Handle(0)));
}

TEST_F(ManagedMenuTest, ClearMenuEmptiesTheRecentDocumentsAndTheirEntries) {
    id controller = objc::send<id>(NSClassFromString("NSDocumentController"), "sharedDocumentController"_sel);
    auto document = folder() / "recent.txt";
    std::ofstream(document) << "x";
    objc::send<void>(
        controller, "noteNewRecentDocumentURL:"_sel,
        objc::send<id>(NSClassFromString("NSURL"), "fileURLWithPath:"_sel, ns(document.string())));
    auto submenu = openRecent({ "/one.txt", "/two.txt", "/three.txt" });
    auto entry = submenu->Item(0);

    EXPECT_FALSE(KIVO::managedMenuitemAction(submenu->Item(submenu->Count() - 1)));
    ASSERT_EQ(submenu->Count(), 2);
    EXPECT_TRUE(submenu->Item(0)->isSeparator());
    EXPECT_EQ(submenu->Item(1)->Name(), "clearRecentItems");
    EXPECT_EQ(objc::send<NSUInteger>(objc::send<id>(controller, "recentDocumentURLs"_sel), "count"_sel), 0u);
    EXPECT_FALSE(entry->IsEventImplemented("Action")) << "a dropped entry loses the shared handlers";
    EXPECT_FALSE(entry->IsEventImplemented("EnableMenu"));
}

TEST_F(ManagedMenuTest, ARecentDocumentThatMovedIsLookedFor) {
    std::vector<Ref<rendo::FolderItem>> opened;
    app->OpenDocument = [&](Ref<rendo::FolderItem> file) { opened.push_back(file); };
    auto present = folder() / "present.txt";
    auto moved = folder() / "moved.txt";
    std::ofstream(present) << "x";
    auto submenu = openRecent({ present.string(), (folder() / "gone.txt").string() });

    KIVO::managedMenuitemAction(submenu->Item(0));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]->NativePath().str(), present.string());
    EXPECT_TRUE(dialogs.empty());

    std::ofstream(moved) << "y";
    dialogAnswer = [&](const rendo::DialogRequest&) { return rendo::DialogAnswer { .paths = { moved } }; };
    KIVO::managedMenuitemAction(submenu->Item(1));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].kind, rendo::DialogKind::OpenFile);
    EXPECT_EQ(dialogs[0].message, "Unable to find the file \"gone.txt\".");
    EXPECT_EQ(dialogs[0].initialFolder.str(), folder().string());
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1]->NativePath().str(), moved.string());

    dialogAnswer = [](const rendo::DialogRequest&) { return rendo::DialogAnswer {}; };
    KIVO::managedMenuitemAction(submenu->Item(1));
    EXPECT_EQ(opened.size(), 2u) << "cancelling opens nothing";
}

TEST_F(ManagedMenuTest, ABuilderGivenNilRaises) {
    EXPECT_THROW(KIVO::makeCloseAll(nullptr), rendo::NilObjectException);
    EXPECT_THROW(KIVO::makeWindowMenu(nullptr, true), rendo::NilObjectException);
}

} // namespace
} // namespace kivo::test
