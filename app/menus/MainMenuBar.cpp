#include "app/menus/MainMenuBar.h"

#include "app/shell/DemoClasses.h"
#include "bridge/support/Captions.h"
#include "platform/rendo/app/Application.h"
#include "platform/rendo/core/Exceptions.h"

#include <initializer_list>
#include <optional>
#include <variant>

namespace {

enum class Kind { Plain, Quit, Preferences, Application };

// A caption is a literal or one of the demo's localisable captions, chosen when the bar is built.
using CaptionSource =
    std::variant<const char*, app::Caption app::MenuCaptions::*, rendo::String (*)(const rendo::String&)>;

struct ItemRow {
    const char* name;
    Kind kind;
    CaptionSource caption;
    // nullptr: no shortcut is assigned at all (separators, Open Recent); "" assigns none.
    const char* shortcut;
    bool autoEnabled;
};

rendo::String captionText(const CaptionSource& source) {
    if (auto literal = std::get_if<const char*>(&source))
        return *literal;
    if (auto member = std::get_if<app::Caption app::MenuCaptions::*>(&source))
        return (app::demoClasses().captions.*(*member))("");
    return std::get<rendo::String (*)(const rendo::String&)>(source)("");
}

rendo::Ref<rendo::MenuItem> makeItem(Kind kind) {
    switch (kind) {
    case Kind::Quit:
        return rendo::New<rendo::QuitMenuItem>();
    case Kind::Preferences:
        return rendo::New<rendo::PrefsMenuItem>();
    case Kind::Application:
        return rendo::New<rendo::ApplicationMenuItem>();
    case Kind::Plain:
        break;
    }
    return rendo::New<rendo::MenuItem>();
}

// A top menu and its items, each set exactly as its row says, in the order the framework's builder
// sets them; the bar keeps each by the name it is built with.
void buildMenu(MainMenuBar& bar, const char* menuName, const char* caption,
               std::initializer_list<ItemRow> rows) {
    auto menu = rendo::New<rendo::MenuItem>();
    bar.keepBuilt(menuName, menu);
    menu->setName(menuName);
    menu->setAutoEnabled(true);
    menu->setText(caption);
    menu->setVisible(true);
    menu->setShortcut("");
    bar.AddMenu(menu);
    for (const auto& row : rows) {
        auto item = makeItem(row.kind);
        item->setName(row.name);
        item->setAutoEnabled(row.autoEnabled);
        item->setText(captionText(row.caption));
        item->setVisible(true);
        if (row.shortcut)
            item->setShortcut(row.shortcut);
        auto parent = bar.Child(menuName);
        if (!parent)
            throw rendo::NilObjectException();
        parent->AddMenu(item);
        bar.keepBuilt(row.name, item);
    }
}

constexpr const char* kNoShortcut = nullptr;
using C = app::MenuCaptions;

rendo::Ref<MainMenuBar>& implicitInstance() {
    static rendo::Ref<MainMenuBar> s_instance;
    return s_instance;
}

template <typename T> rendo::Ref<T> installedItem(const char* name) {
    auto bar = rendo::App()->MenuBar();
    if (!bar)
        throw rendo::NilObjectException();
    return rendo::Cast<T>(menuBarItem(bar, name));
}

} // namespace

rendo::Ref<MainMenuBar> MainMenuBar::instance() {
    auto& instance = implicitInstance();
    if (!instance) {
        auto bar = rendo::New<MainMenuBar>();
        bar->Constructor();
        instance = bar;
    }
    return instance;
}

void MainMenuBar::Constructor() {
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
    Untitled4();
}

void MainMenuBar::Untitled0() {
    buildMenu(*this, "FileMenu", "&File",
              {
                  { "FileNew", Kind::Plain, &C::kFileNew, "Cmd+N", true },
                  { "FileOpen", Kind::Plain, &C::kFileOpen, "Cmd+O", true },
                  { "FileOpenRecent", Kind::Plain, &KIVO::kMenuCaptionOpenRecent, kNoShortcut, true },
                  { "UntitledSeparator", Kind::Plain, "-", kNoShortcut, true },
                  { "FileClose", Kind::Plain, &C::kFileClose, "Cmd+W", true },
                  { "FileCloseAll", Kind::Plain, &KIVO::kMenuCaptionFileCloseAll, "Cmd+Option+W", true },
                  { "FileSave", Kind::Plain, &C::kFileSave, "Cmd+S", true },
                  { "FileDuplicate", Kind::Plain, &C::kFileDuplicate, "Cmd+Shift+S", true },
                  { "FileSaveAs", Kind::Plain, &C::kFileSaveAs, "Cmd+Shift+Option+S", true },
                  { "FileQuit", Kind::Quit, "&Quit", "Cmd+Q", true },
                  { "UntitledSeparator5", Kind::Plain, "-", kNoShortcut, true },
                  { "FileShowInFinder", Kind::Plain, &C::kShowInFinder, "", false },
              });
}

void MainMenuBar::Untitled1() {
    buildMenu(*this, "EditMenu", "&Edit",
              {
                  { "EditUndo", Kind::Plain, "&Undo", "Cmd+Z", true },
                  { "EditSeparator1", Kind::Plain, "-", kNoShortcut, true },
                  { "EditCut", Kind::Plain, "Cu&t", "Cmd+X", true },
                  { "EditCopy", Kind::Plain, "&Copy", "Cmd+C", true },
                  { "EditPaste", Kind::Plain, "&Paste", "Cmd+V", true },
                  { "EditPasteandMatchStyle", Kind::Plain, &C::kEditPasteAndMatchStyle, "Cmd+Shift+Option+V",
                    false },
                  { "EditClear", Kind::Plain, "&Delete", "", true },
                  { "EditSeparator2", Kind::Plain, "-", kNoShortcut, true },
                  { "EditSelectAll", Kind::Plain, &C::kEditSelectAll, "Cmd+A", true },
                  { "UntitledSeparator0", Kind::Plain, "-", kNoShortcut, true },
                  { "EditFind", Kind::Plain, "Find...", "Cmd+F", false },
                  { "EditFindNext", Kind::Plain, "Find Next", "Cmd+G", false },
                  { "UntitledSeparator7", Kind::Plain, "-", kNoShortcut, true },
                  { "EditAddLink", Kind::Plain, "Add Link...", "Cmd+K", false },
                  { "EditShowFonts", Kind::Plain, "Show Fonts...", "Cmd+T", false },
                  { "UntitledSeparator6", Kind::Plain, "-", kNoShortcut, true },
                  { "EditPreferences", Kind::Preferences, &C::kEditPreferences, "Cmd+,", true },
              });
}

void MainMenuBar::Untitled2() {
    buildMenu(*this, "ViewMenu", "View",
              {
                  { "ViewNextTab", Kind::Plain, "Next Tab", "Cmd+]", false },
                  { "ViewPreviousTab", Kind::Plain, "Previous Tab", "Cmd+[", false },
                  { "ViewMoveTabtoWindow", Kind::Plain, "Move Tab to Window", "", false },
                  { "ViewMergeAllWindows", Kind::Plain, "Merge All Windows", "", false },
                  { "UntitledSeparator4", Kind::Plain, "-", kNoShortcut, true },
                  { "ViewRefresh", Kind::Plain, "Refresh", "Cmd+R", false },
                  { "UntitledSeparator1", Kind::Plain, "-", kNoShortcut, true },
                  { "ViewEnterFullScreen", Kind::Plain, "Enter Full Screen", "", true },
              });
}

void MainMenuBar::Untitled3() {
    buildMenu(*this, "WindowMenu", "Window", {});
}

void MainMenuBar::Untitled4() {
    buildMenu(*this, "HelpMenu", "Help",
              {
                  { "HelpAboutAppName", Kind::Application, "About App Name", "", true },
                  { "UntitledSeparator2", Kind::Application, "-", kNoShortcut, true },
                  { "HelpContactpublisher", Kind::Plain, "Contact <publisher> for support or feedback...", "",
                    true },
                  { "HelpVisitpublishersWebsite", Kind::Plain, "Visit <publisher>'s Website...", "", true },
                  { "UntitledSeparator3", Kind::Plain, "-", kNoShortcut, true },
                  { "HelpApphelp", Kind::Plain, "App Help", "", true },
              });
}

void MainMenuBar::keepBuilt(const std::string& name, rendo::Ref<rendo::MenuItem> item) {
    m_built[name] = std::move(item);
}

rendo::Ref<rendo::MenuItem> MainMenuBar::builtItem(const std::string& name) const {
    const auto found = m_built.find(name);
    if (found == m_built.end())
        return nullptr;
    const auto& item = found->second;
    return FindItem(item->Name()) == item ? item : nullptr;
}

rendo::Ref<rendo::MenuItem> menuBarItem(const rendo::Ref<rendo::MenuBar>& bar, const char* name) {
    if (auto main = std::dynamic_pointer_cast<MainMenuBar>(bar))
        return main->builtItem(name);
    return bar->FindItem(name);
}

rendo::Ref<rendo::MenuItem> FileOpenRecent() {
    return installedItem<rendo::MenuItem>("FileOpenRecent");
}
rendo::Ref<rendo::MenuItem> FileCloseAll() {
    return installedItem<rendo::MenuItem>("FileCloseAll");
}
rendo::Ref<rendo::MenuItem> FileSaveAs() {
    return installedItem<rendo::MenuItem>("FileSaveAs");
}
rendo::Ref<rendo::MenuItem> EditFind() {
    return installedItem<rendo::MenuItem>("EditFind");
}
rendo::Ref<rendo::MenuItem> EditFindNext() {
    return installedItem<rendo::MenuItem>("EditFindNext");
}
rendo::Ref<rendo::MenuItem> EditAddLink() {
    return installedItem<rendo::MenuItem>("EditAddLink");
}
rendo::Ref<rendo::MenuItem> EditShowFonts() {
    return installedItem<rendo::MenuItem>("EditShowFonts");
}
rendo::Ref<rendo::MenuItem> ViewNextTab() {
    return installedItem<rendo::MenuItem>("ViewNextTab");
}
rendo::Ref<rendo::MenuItem> ViewPreviousTab() {
    return installedItem<rendo::MenuItem>("ViewPreviousTab");
}
rendo::Ref<rendo::MenuItem> ViewMoveTabtoWindow() {
    return installedItem<rendo::MenuItem>("ViewMoveTabtoWindow");
}
rendo::Ref<rendo::MenuItem> ViewMergeAllWindows() {
    return installedItem<rendo::MenuItem>("ViewMergeAllWindows");
}
rendo::Ref<rendo::MenuItem> ViewEnterFullScreen() {
    return installedItem<rendo::MenuItem>("ViewEnterFullScreen");
}
rendo::Ref<rendo::MenuItem> WindowMenu() {
    return installedItem<rendo::MenuItem>("WindowMenu");
}
rendo::Ref<rendo::ApplicationMenuItem> HelpAboutAppName() {
    return installedItem<rendo::ApplicationMenuItem>("HelpAboutAppName");
}
rendo::Ref<rendo::MenuItem> HelpContactpublisher() {
    return installedItem<rendo::MenuItem>("HelpContactpublisher");
}
rendo::Ref<rendo::MenuItem> HelpVisitpublishersWebsite() {
    return installedItem<rendo::MenuItem>("HelpVisitpublishersWebsite");
}
rendo::Ref<rendo::MenuItem> HelpApphelp() {
    return installedItem<rendo::MenuItem>("HelpApphelp");
}
