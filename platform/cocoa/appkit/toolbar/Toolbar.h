#pragma once

// NSToolbar on a Qt toolbar: the items come from the delegate through the runtime, as AppKit asks
// for them, and clicks send each item's action to its target.

#include "platform/cocoa/appkit/windows/WindowChrome.h"
#include "platform/objc/Types.h"

class QToolBar;

namespace cocoa::appkit {

// The Qt toolbar showing the NSToolbar's items, made (and the items loaded) when missing. Changes
// made while it is out of sight are laid into it when it shows or is asked for here.
QToolBar* toolbarWidget(id toolbar);
// Lays the changes made out of sight into the toolbar's strip, if it has one: its window calls it
// before it shows, so that Qt lays the strip out once.
void layInToolbarChanges(id toolbar);
// Shows the toolbar in the unified strip of the window's title bar. The window must hold it as its
// `toolbar` so that the strip is there.
void showToolbarInWindow(id toolbar, id window);
// Puts the toolbar's items in the row of the title bar its window's style gives them, with the icon
// size and labels of that row.
void placeToolbar(id toolbar, const ToolbarRow& row);
// The height of the tallest of the items' views; 0 without any.
double tallestToolbarView(id toolbar);
// Takes the toolbar's strip out of the title bar it is in, when the window gets another or none.
void takeToolbarFromWindow(id toolbar);

} // namespace cocoa::appkit
