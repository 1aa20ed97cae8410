#pragma once

// Window tabs: the windows of one tab group share one frame on screen, and the selected one shows
// it with the group's tab bar under its title bar; the others are hidden but stay open. The tab bar
// (WindowTabBar.h) and the window's ordering and closing call these.

#include "platform/objc/Types.h"

#include <QPoint>
#include <QString>

#include <vector>

namespace cocoa::appkit {

// The windows of the window's group in tab order; the window alone when it is in none.
std::vector<id> tabbedWindowsOf(id window);
// The group's selected window; the window itself when it is in none.
id selectedTabOf(id window);
// Whether the window shows its group's tab bar: two tabs or more, or one with the bar toggled on.
bool showsTabBar(id window);
// The tab's title, else the window's.
QString tabTitle(id window);

// Shows the tab, in the group's frame, and makes it key and main.
void selectTab(id window);
// Moves the tab to `index` of its group's order.
void moveTab(id window, std::size_t index);
// The tab leaves its group and becomes a window of its own, its top left at that place (Qt's
// global coordinates).
void moveTabOut(id window, QPoint topLeft);
// Whether the responder chain of the window (the window, then its delegate) answers
// newWindowForTab:, which the tab bar's new-tab button sends.
bool opensNewTabs(id window);
void openNewTab(id window);

// The window shows: it takes over its group's frame and the other tabs hide.
void showingTab(id window);
// The window closes or goes: it leaves its group, which shows a neighbour if this was selected.
void leaveTabGroup(id window);
// The window deallocates: besides leaving its group, its tab no longer answers it.
void windowTabsGone(id window);
// Redraws the tab bars of the window's group after a title changed.
void redrawTabBars(id window);

} // namespace cocoa::appkit
