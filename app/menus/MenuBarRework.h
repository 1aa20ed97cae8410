#pragma once

// The start-up's rework of the installed main menu bar (MainMenuBar.h): steps 6 and 7 of the
// application's Open.

// The kit's managed items, the Save As alternate, the publisher's name and the Window menu.
void reworkMainMenuBar();
// Without window tabs, Merge All Windows, Next Tab, Previous Tab and Move Tab to Window leave the bar.
void removeTabItemsWithoutTabbing();
