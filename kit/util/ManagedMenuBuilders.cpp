// The builders of the kit-managed menu items and the registry they fill.

#include "bridge/core/AppKitShared.h"
#include "bridge/support/Captions.h"
#include "bridge/support/SystemInfo.h"
#include "kit/util/ManagedMenus.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/TextFunctions.h"

namespace KIVO {

namespace {

const rendo::Ref<rendo::MenuItem>& requiredMenuItem(const rendo::Ref<rendo::MenuItem>& item) {
    if (!item)
        throw rendo::NilObjectException("A managed menu item cannot be Nil.");
    return item;
}

void registerItem(const rendo::Ref<rendo::MenuItem>& item) {
    managedMenuItems().push_back(item);
}

// AppKit shows the item in place of the one before it while Option is held.
void makeAlternate(const rendo::Ref<rendo::MenuItem>& item) {
    objc::send<void>(objc::toId(item->Handle(0)), "setAlternate:"_sel, BOOL(YES));
}

rendo::String withAppName(const rendo::String& caption, const rendo::String& placeholder) {
    return rendo::Replace(caption, placeholder, infoLocalizedAppName(rendo::App()));
}

enum class Alternate { No, Yes };

// What most managed items share: their Name, a shortcut where they have one, enabling left to the
// shared enable handler, both handlers and a place in the registry.
void manage(const rendo::Ref<rendo::MenuItem>& item, const char* name, const char* shortcut,
            Alternate alternate = Alternate::No) {
    item->setName(name);
    if (*shortcut)
        item->setKeyboardShortcut(shortcut);
    item->setAutoEnable(false);
    if (alternate == Alternate::Yes)
        makeAlternate(item);
    attachManagedAction(item);
    attachManagedEnable(item);
    registerItem(item);
}

struct WindowCommand {
    rendo::String caption;
    const char* name;
    const char* shortcut;
};

std::vector<WindowCommand> windowMenuEntries(bool withWindowCommands) {
    std::vector<WindowCommand> entries;
    if (withWindowCommands)
        entries = {
            { kMenuCaptionWindowMinimize(), "WindowMinimize", "command-M" },
            { kMenuCaptonWindowZoom(), "WindowZoom", "command-shift-M" },
            { kMenuCaptonWindowCenter(), "windowCenter", "alt-shift-command-M" },
            { "-", "", "" },
        };
    // Two separators, as the menu has always had them.
    entries.push_back({ kMenuCaptionWindowBringAllToFront(), "WindowBringAllToFront", "" });
    entries.push_back({ "-", "", "" });
    entries.push_back({ "-", "", "" });
    return entries;
}

void addWindowCommand(const rendo::Ref<rendo::MenuItem>& menu, const WindowCommand& entry) {
    auto item = rendo::New<rendo::MenuItem>(entry.caption, rendo::Variant());
    // Center replaces Zoom, the entry before it, while Option is held.
    if (!item->isSeparator())
        manage(item, entry.name, entry.shortcut,
               rendo::String(entry.name) == "windowCenter" ? Alternate::Yes : Alternate::No);
    menu->Append(item);
}

} // namespace

std::vector<rendo::Ref<rendo::MenuItem>>& managedMenuItems() {
    // Never destroyed: the items outlive the event loop, and their Qt objects must not be deleted
    // after the application object is gone.
    static auto* items = new std::vector<rendo::Ref<rendo::MenuItem>>();
    return *items;
}

void makeAboutApplication(const rendo::Ref<rendo::MenuItem>& item) {
    requiredMenuItem(item)->setName("appAboutApp");
    item->setValue(withAppName(kMenuCaptionAppAboutAppname(), "<appName>"));
    item->setAutoEnabled(true);
    registerItem(item);
    attachManagedAction(item);
}

void makeCloseAll(const rendo::Ref<rendo::MenuItem>& item) {
    requiredMenuItem(item)->setText(kMenuCaptionFileCloseAll());
    manage(item, "fileCloseAll", "option-command-W", Alternate::Yes);
}

void makeFullScreenMenuItem(const rendo::Ref<rendo::MenuItem>& item) {
    requiredMenuItem(item)->setText(kMenuCaptionViewFullScreenEnter());
    manage(item, "viewFullScreen", "Ctrl-Cmd-F");
}

void makeApplicationHelp(const rendo::Ref<rendo::MenuItem>& item) {
    requiredMenuItem(item)->setText(withAppName(kMenuCaptionAppNameHelp(), "<appName/>"));
    item->setName("helpApplicationHelp");
    item->setAutoEnable(true);
    attachManagedAction(item);
    registerItem(item);
}

void makeWindowMenu(const rendo::Ref<rendo::MenuItem>& menu, bool withWindowCommands) {
    requiredMenuItem(menu)->setName("WindowMenu");
    menu->setText(kMenuCaptionWindowMenu());
    for (const WindowCommand& entry : windowMenuEntries(withWindowCommands))
        addWindowCommand(menu, entry);
    id windowsMenu = objc::send<id>(objc::toId(menu->Handle(0)), "submenu"_sel);
    objc::send<void>(AppKit::NSApplicationSharedApplication, "setWindowsMenu:"_sel, windowsMenu);
}

} // namespace KIVO
