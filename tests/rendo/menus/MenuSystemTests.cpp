#include "platform/rendo/menus/MenuBar.h"
#include "platform/rendo/menus/MenuSystem.h"
#include "platform/rendo/system/Keyboard.h"
#include "tests/rendo/app/ApplicationFixture.h"
#include "tests/support/Harness.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <memory>

namespace rendo {
namespace {

using kivo::test::ApplicationTest;

template <typename Kind = MenuItem>
Ref<Kind> addItem(const Ref<MenuItem>& menu, const char* name, bool autoEnabled = true) {
    auto made = New<Kind>();
    made->setName(name);
    made->setText(name);
    made->setAutoEnabled(autoEnabled);
    menu->Append(made);
    return made;
}

class MenuSystemTest : public ApplicationTest {
protected:
    MenuSystemTest() {
        bar->AddMenu(file);
        file->setName("FileMenu");
        app->setMenuBar(bar);
    }

    bool enabled(const char* name) const { return bar->FindItem(name)->Enabled(); }

    Ref<MenuBar> bar = New<MenuBar>();
    Ref<MenuItem> file = New<MenuItem>("&File");
};

TEST_F(MenuSystemTest, EnablesAutoEnabledItemsThatSomethingAnswers) {
    auto window = openWindow("window");
    window->menuHandlers.emplace_back("FileClose", [] { return true; });
    app->AddMenuHandler("filenew", [] { return true; });
    addItem(file, "FileNew");
    addItem(file, "FileClose");
    addItem(file, "FileSave")->setEnabled(true);
    AddHandler(addItem(file, "appAboutApp")->Action, [] { return false; });
    AddHandler(addItem(file, "fileCloseAll", false)->Action, [] { return false; });
    addItem(file, "ViewRefresh", false)->setEnabled(true);
    addItem<QuitMenuItem>(file, "FileQuit");
    addItem(file, "EditCopy");
    auto submenu = addItem(file, "OpenRecentMenu");
    addItem(submenu, "recentItem", false);

    MenuSystem::updateEnabling(*bar);

    const std::pair<const char*, bool> expected[] = {
        { "FileMenu", true },    { "FileNew", true },        { "FileClose", true },    { "FileSave", false },
        { "appAboutApp", true }, { "fileCloseAll", false },  { "ViewRefresh", false }, { "FileQuit", true },
        { "EditCopy", false },   { "OpenRecentMenu", true }, { "recentItem", false },
    };
    for (auto [name, isEnabled] : expected)
        EXPECT_EQ(enabled(name), isEnabled) << name;
}

TEST_F(MenuSystemTest, EnableMenuItemsRunWindowFirstThenEachItemsEnableMenu) {
    auto window = openWindow("window");
    auto merge = addItem(file, "ViewMergeAllWindows", false);
    auto closeAll = addItem(file, "fileCloseAll", false);
    app->EnableMenuItems = [&] {
        log.push_back("App.EnableMenuItems");
        merge->Enable();
    };
    AddHandler(closeAll->EnableMenu, [&](Ref<Object> sender) {
        log.push_back("fileCloseAll.EnableMenu");
        Cast<MenuItem>(sender)->Enable();
    });

    MenuSystem::updateEnabling(*bar);

    EXPECT_EQ(log, (std::vector<std::string> { "window.EnableMenuItems", "App.EnableMenuItems",
                                               "fileCloseAll.EnableMenu" }));
    EXPECT_TRUE(merge->Enabled());
    EXPECT_TRUE(closeAll->Enabled());
}

TEST_F(MenuSystemTest, ChoosingAnItemAsksItsActionThenTheWindowThenTheApplication) {
    struct Case {
        const char* name;
        bool actionHandles, windowHandles;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        { "action handles", true, false, { "Action" } },
        { "window handles", false, true, { "Action", "window.EditPasteandMatchStyle" } },
        { "application handles", false, false, { "Action", "window.EditPasteandMatchStyle", "App" } },
    };
    auto window = openWindow("window");
    auto item = addItem(file, "EditPasteandMatchStyle");
    bool actionHandles = false, windowHandles = false;
    item->Action = [&] {
        log.push_back("Action");
        return actionHandles;
    };
    window->menuHandlers.emplace_back("EditPasteandMatchStyle", [&] { return windowHandles; });
    // Registered with other letter case, as the window classes of the program do.
    app->AddMenuHandler("EditPasteAndMatchStyle", [&] {
        log.push_back("App");
        return true;
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        actionHandles = c.actionHandles;
        windowHandles = c.windowHandles;
        item->qaction()->trigger();
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(MenuSystemTest, QuitItemQuitsWhenNobodyAnswersIt) {
    auto quit = addItem<QuitMenuItem>(file, "FileQuit");
    app->CancelClose = [&] {
        log.push_back("CancelClose");
        return false;
    };
    app->Close = [&] { log.push_back("Close"); };
    quit->qaction()->trigger();
    EXPECT_EQ(log, (std::vector<std::string> { "CancelClose", "Close" }));
}

TEST_F(MenuSystemTest, AnExceptionInAHandlerReachesUnhandledException) {
    addItem(file, "FileNew");
    app->AddMenuHandler("FileNew", []() -> bool { throw IOException("disk gone", 5); });
    String seen;
    app->UnhandledException = [&](RuntimeException& error) {
        seen = error.Message();
        return true;
    };
    bar->FindItem("FileNew")->qaction()->trigger();
    EXPECT_EQ(seen, "disk gone");
}

TEST_F(MenuSystemTest, AnItemThatClosesItselfInItsActionGoesSafely) {
    auto item = addItem(file, "recentItem");
    item->Action = [&] {
        item->Close();
        item.reset();
        return true;
    };
    QPointer<QAction> action = item->qaction();
    action->trigger();
    EXPECT_EQ(file->Count(), 0);
    EXPECT_FALSE(action.isNull()) << "Qt is still inside the action's signal";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(action.isNull());
}

// Drives menus in a real window through the event loop.
class MenuWindowTest : public MenuSystemTest {
protected:
    MenuWindowTest() {
        auto* layout = new QVBoxLayout(&window);
        layout->setMenuBar(bar->qmenuBar(&window));
        layout->addWidget(field);
        window.show();
        window.activateWindow();
        field->setFocus();
    }

    bool isActive() { return QApplication::activeWindow() == &window && field->hasFocus(); }

    void press(QKeyCombination keys) {
        QCoreApplication::postEvent(field,
                                    new QKeyEvent(QEvent::KeyPress, keys.key(), keys.keyboardModifiers()));
        QCoreApplication::postEvent(field,
                                    new QKeyEvent(QEvent::KeyRelease, keys.key(), keys.keyboardModifiers()));
    }

    QWidget window;
    QLineEdit* field = new QLineEdit(&window);
};

TEST_F(MenuWindowTest, EnableMenuItemsRunsBeforeAShortcutActs) {
    ASSERT_TRUE(kivo::test::runUntil([&] { return isActive(); }));
    auto find = addItem(file, "EditFind", false);
    find->setShortcut("Cmd+F");
    auto fullScreen = addItem(file, "viewFullScreen", false);
    fullScreen->setShortcut("Ctrl-Cmd-F");
    bool textAreaFocused = true;
    int enablePasses = 0;
    app->EnableMenuItems = [&] {
        ++enablePasses;
        log.push_back("EnableMenuItems");
        if (textAreaFocused)
            find->Enable();
    };
    app->AddMenuHandler("EditFind", [&] {
        log.push_back("EditFind");
        return true;
    });
    app->AddMenuHandler("viewFullScreen", [&] {
        log.push_back("viewFullScreen");
        return true;
    });

    press(Qt::CTRL | Qt::Key_F);
    ASSERT_TRUE(kivo::test::runUntil([&] { return log.size() == 2; }));
    EXPECT_EQ(log, (std::vector<std::string> { "EnableMenuItems", "EditFind" }));

    // Disabled by the pass that runs as the key arrives: the shortcut then does nothing.
    log.clear();
    textAreaFocused = false;
    press(Qt::CTRL | Qt::Key_F);
    ASSERT_TRUE(kivo::test::runUntil([&] { return enablePasses == 2; }));
    kivo::test::processEvents();
    EXPECT_EQ(log, (std::vector<std::string> { "EnableMenuItems" }));
}

TEST_F(MenuWindowTest, CommandControlFIsNotCommandF) {
    ASSERT_TRUE(kivo::test::runUntil([&] { return isActive(); }));
    auto find = addItem(file, "EditFind");
    find->setShortcut("Cmd+F");
    auto fullScreen = addItem(file, "viewFullScreen");
    fullScreen->setShortcut("Ctrl-Cmd-F");
    find->Action = [&] {
        log.push_back("EditFind");
        return true;
    };
    fullScreen->Action = [&] {
        log.push_back("viewFullScreen");
        return true;
    };
    press(Qt::META | Qt::CTRL | Qt::Key_F);
    press(Qt::CTRL | Qt::Key_F);
    ASSERT_TRUE(kivo::test::runUntil([&] { return log.size() == 2; }));
    EXPECT_EQ(log, (std::vector<std::string> { "viewFullScreen", "EditFind" }));
}

TEST_F(MenuWindowTest, AlternatesShowInPlaceOfTheirItemWhileOptionIsHeld) {
    auto close = addItem(file, "FileClose");
    close->setShortcut("Cmd+W");
    auto closeAll = addItem(file, "fileCloseAll");
    closeAll->setShortcut("option-command-W");
    closeAll->setAlternate(true);
    QMenu* menu = file->ensureQMenu();
    auto shown = [&] {
        return std::make_pair(close->qaction()->isVisible(), closeAll->qaction()->isVisible());
    };

    menu->popup(window.mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(kivo::test::runUntil([&] { return menu->isVisible(); }));
    EXPECT_EQ(shown(), std::make_pair(true, false));
    QKeyEvent altDown(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(menu, &altDown);
    EXPECT_EQ(shown(), std::make_pair(false, true));
    EXPECT_TRUE(menu->isVisible()) << "Alt does not close the menu";
    QKeyEvent altUp(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(menu, &altUp);
    EXPECT_EQ(shown(), std::make_pair(true, false));
    menu->hide();
    EXPECT_EQ(shown(), std::make_pair(true, true)) << "both shortcuts act while the menu is closed";

    Keyboard::setStateForTesting(Keyboard::State { .option = true, .keys = {} });
    menu->popup(window.mapToGlobal(QPoint(0, 0)));
    ASSERT_TRUE(kivo::test::runUntil([&] { return menu->isVisible(); }));
    Keyboard::setStateForTesting(std::nullopt);
    EXPECT_EQ(shown(), std::make_pair(false, true)) << "Option held as the menu opens";
    menu->hide();
}

TEST_F(MenuWindowTest, StandardEditCommandsActOnTheFocusedField) {
    ASSERT_TRUE(kivo::test::runUntil([&] { return isActive(); }));
    for (const char* name : { "EditUndo", "EditCut", "EditCopy", "EditPaste", "EditClear", "EditSelectAll" })
        addItem(file, name);
    auto enabledCommands = [&] {
        MenuSystem::updateEnabling(*bar);
        std::vector<std::string> names;
        for (std::int64_t i = 0; i < file->Count(); ++i)
            if (file->Item(i)->Enabled())
                names.push_back(file->Item(i)->Name().str());
        return names;
    };
    field->setText("hello");
    EXPECT_EQ(enabledCommands(), (std::vector<std::string> { "EditPaste", "EditSelectAll" }));
    bar->FindItem("EditSelectAll")->qaction()->trigger();
    EXPECT_EQ(enabledCommands(), (std::vector<std::string> { "EditCut", "EditCopy", "EditPaste", "EditClear",
                                                             "EditSelectAll" }));
    bar->FindItem("EditClear")->qaction()->trigger();
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(enabledCommands(), (std::vector<std::string> { "EditUndo", "EditPaste", "EditSelectAll" }));
    field->setText("read only");
    field->selectAll();
    field->setReadOnly(true);
    EXPECT_EQ(enabledCommands(), (std::vector<std::string> { "EditCopy", "EditSelectAll" }));
}

} // namespace
} // namespace rendo
