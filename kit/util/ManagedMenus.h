#pragma once

// The kit-managed menu items: Close All, Enter/Exit Full Screen, About, the application's Help, the
// Window menu's commands and the Open Recent items. Each carries the shared Action handler, the
// shared EnableMenu handler or both; the handlers decide what to do by the item's Name alone (names
// compare without regard to case, as the framework's text does):
//
// | Name                  | enabled (by managedMenuItemEnable)       | action (managedMenuitemAction)    |
// |-----------------------|------------------------------------------|-----------------------------------|
// | WindowMinimize        | front document window has that button    | Minimize it                       |
// | windowCenter          | a front document window                  | center it                         |
// | WindowZoom            | front document window has that button    | Maximize (zoom) it                |
// | WindowBringAllToFront | a front document window                  | every window comes forward        |
// | viewFullScreen        | the window allows full screen; retitled  | toggle its full screen            |
// |                       | Enter/Exit Full Screen either way        |                                   |
// | fileCloseAll          | a front document window                  | close every window, back to front |
// | appAboutApp           | (automatic)                              | About panel with the kit's texts  |
// | helpApplicationHelp   | (automatic)                              | the application's help            |
// | OpenRecentMenu        | always                                   | -                                 |
// | clearRecentItems      | always                                   | clear recent documents and items  |
// | recentItem            | always                                   | open the Tag's path, or ask where |
//
// "The front document window" is firstDocumentWindow, asked afresh each time. The Action handler
// answers False always, so the application's own menu handlers still run. Main thread.

#include "platform/rendo/menus/MenuItem.h"

#include <vector>

namespace KIVO {

// The items the builders made (separators aside), in the order they were registered. It only grows,
// and holds its items for the rest of the process.
std::vector<rendo::Ref<rendo::MenuItem>>& managedMenuItems();

// The builders, called once per item at start-up. Each sets the item's Name, caption, shortcut,
// enabling and handlers, and registers it. NilObjectException for a Nil item.
void makeAboutApplication(const rendo::Ref<rendo::MenuItem>& item);
// Option's alternate of the item before it (Close).
void makeCloseAll(const rendo::Ref<rendo::MenuItem>& item);
void makeFullScreenMenuItem(const rendo::Ref<rendo::MenuItem>& item);
void makeApplicationHelp(const rendo::Ref<rendo::MenuItem>& item);
// Fills the menu with Minimize, Zoom, Center (Option's alternate of Zoom) and a separator when
// `withWindowCommands`, then Bring All to Front and two separators, and makes it the application's
// Windows menu, which lists the open windows after them.
void makeWindowMenu(const rendo::Ref<rendo::MenuItem>& menu, bool withWindowCommands);

// The shared handlers, given the item they belong to.
bool managedMenuitemAction(const rendo::Ref<rendo::MenuItem>& item);
void managedMenuItemEnable(const rendo::Ref<rendo::MenuItem>& item);

// Attach the shared handlers to an item, and take both off again (an item leaving its menu).
void attachManagedAction(const rendo::Ref<rendo::MenuItem>& item);
void attachManagedEnable(const rendo::Ref<rendo::MenuItem>& item);
void detachManagedHandlers(const rendo::Ref<rendo::MenuItem>& item);

} // namespace KIVO
