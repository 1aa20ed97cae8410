#pragma once

// The application's one menu bar: File, Edit, View, Window and Help, built once from the tables in
// MainMenuBar.cpp. The same instance is the application's MenuBar and that of every document window.
// Items are reached by Name: menu handlers are registered by it, and the accessors below find an item
// anywhere in the installed bar (Nil when it is not there; IllegalCastException for an item of
// another kind).
//
// At start-up the application's Open reworks the bar (reworkMainMenuBar): five items become the
// kit's managed items under new names ("OpenRecentMenu", "fileCloseAll", "viewFullScreen",
// "appAboutApp", "helpApplicationHelp"); the bar keeps each item under the name it was built with,
// so the accessors answer them still, as they answer every item the bar holds; Save As
// becomes Option's alternate of Duplicate; "<publisher>" is replaced in the two publisher commands;
// the Window menu is filled; and without window tabs the four tab items leave the View menu.

#include "platform/rendo/menus/MenuBar.h"

#include <map>
#include <string>

class MainMenuBar : public rendo::MenuBar {
public:
    // The single instance (the framework's MainMenuBar.MainMenuBar()): built on the first call, kept
    // for the run. A build that raised leaves no instance, so the next call builds afresh.
    static rendo::Ref<MainMenuBar> instance();

    // Builds the five menus, each by its builder, in order.
    virtual void Constructor();
    virtual void Untitled0(); // File
    virtual void Untitled1(); // Edit
    virtual void Untitled2(); // View
    virtual void Untitled3(); // Window: built empty, filled at start-up
    virtual void Untitled4(); // Help

    // The item built under `name`, however it was renamed since; Nil once it has left the bar.
    rendo::Ref<rendo::MenuItem> builtItem(const std::string& name) const;
    // The builders record each menu and item they make.
    void keepBuilt(const std::string& name, rendo::Ref<rendo::MenuItem> item);

private:
    std::map<std::string, rendo::Ref<rendo::MenuItem>> m_built;
};

// An item of a window's or the application's bar by the name it was built under: the main bar's by
// its record, any other bar's by the name it has now.
rendo::Ref<rendo::MenuItem> menuBarItem(const rendo::Ref<rendo::MenuBar>& bar, const char* name);

// The installed bar's items, found by name through the whole bar.
rendo::Ref<rendo::MenuItem> FileOpenRecent();
rendo::Ref<rendo::MenuItem> FileCloseAll();
rendo::Ref<rendo::MenuItem> FileSaveAs();
rendo::Ref<rendo::MenuItem> EditFind();
rendo::Ref<rendo::MenuItem> EditFindNext();
rendo::Ref<rendo::MenuItem> EditAddLink();
rendo::Ref<rendo::MenuItem> EditShowFonts();
rendo::Ref<rendo::MenuItem> ViewNextTab();
rendo::Ref<rendo::MenuItem> ViewPreviousTab();
rendo::Ref<rendo::MenuItem> ViewMoveTabtoWindow();
rendo::Ref<rendo::MenuItem> ViewMergeAllWindows();
rendo::Ref<rendo::MenuItem> ViewEnterFullScreen();
rendo::Ref<rendo::MenuItem> WindowMenu();
rendo::Ref<rendo::ApplicationMenuItem> HelpAboutAppName();
rendo::Ref<rendo::MenuItem> HelpContactpublisher();
rendo::Ref<rendo::MenuItem> HelpVisitpublishersWebsite();
rendo::Ref<rendo::MenuItem> HelpApphelp();
