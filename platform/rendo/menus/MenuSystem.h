#pragma once

// How menus come alive: the enabling pass before a menu opens or a shortcut acts, the dispatch of a
// chosen item, and alternate items. The rules are told in MenuItem.h; this is where they run.
//
// Alternates: an item whose isAlternate is set replaces the item just before it while Option (Alt)
// is held and its menu is open; pressing or releasing Alt in the open menu swaps them. While no menu
// is open both stay in the menu's action list, so both shortcuts act (Command-W and
// Option-Command-W).
//
// Exceptions escaping program code run here (EnableMenuItems, EnableMenu, Action, menu handlers) go
// to the unhandled-exception handler; the rest of that pass or dispatch is skipped.

#include "platform/rendo/core/Object.h"

#include <memory>

class QMenu;

namespace rendo {

class MenuItem;

namespace MenuSystem {

// The enabling pass over the whole tree of `root`.
void updateEnabling(MenuItem& root);
// The user chose the item (by click or shortcut); nothing when it is gone.
void choose(const std::weak_ptr<MenuItem>& item);
// Whether a choice is being dispatched: objects Qt is still signalling from must not be deleted.
bool isDispatching();

// Called by the item's QMenu as it opens and closes.
void menuWillShow(MenuItem& menu, QMenu& qmenu);
void menuDidHide(MenuItem& menu, QMenu& qmenu);
// Starts updating menu bars before their shortcuts act; menu bars call it when first shown.
void watchShortcuts();

} // namespace MenuSystem

} // namespace rendo
