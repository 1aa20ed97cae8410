#pragma once

// Light and dark appearance: the four NSAppearance objects and where a view's appearance comes
// from when nothing sets one, the desktop's preference.
//
// Qt widgets inside a window or view follow its appearance through Qt's palette: a window's widget
// carries the palette of the window's own appearance (else of the application's, when set), the
// widget of a view with an appearance of its own carries that one's, and every widget inside
// inherits it, as the views inherit the appearance.

#include "platform/objc/Types.h"

#include <string_view>

class QWidget;

namespace cocoa::appkit {

// The shared NSAppearance of that name; nil for a name AppKit does not know.
id appearanceNamed(std::string_view name);
// The application's appearance when one is set; otherwise the desktop's: DarkAqua when the desktop
// prefers dark (the settings portal's color-scheme), else when the palette's window text is lighter
// than its window background; Aqua otherwise.
id applicationAppearance();
bool isDarkAppearance(id appearance);

// Every window's and view's widget gets the palette of its appearance again, then every view of every
// window hears viewDidChangeEffectiveAppearance and redraws.
void broadcastAppearanceChange();

// The palette of `appearance` on `widget` and the widgets in it; nil lets the widget follow its
// parent again.
void applyAppearancePalette(QWidget* widget, id appearance);
// A panel (a Qt dialog: alert, open or save, font, find, About) takes the appearance of the window
// whose widget is or holds `owner`, else the application's: Qt hands a dialog no palette of its parent.
void applyPanelAppearance(QWidget* panel, const QWidget* owner);
// A menu, as it opens, takes the appearance of what it belongs to: the effective appearance of
// `owner`, the view of a pop-up button or of a menu shown at a view, else (nil: the menu bar's menus,
// contextual menus) the application's. Qt hands a menu, a window of its own, no palette of its owner.
// The widgets in the menu (a pop-up's list) get the palette too. Answers the appearance.
id applyMenuAppearance(QWidget* menu, id owner);
// What the window's widget shows: the window's own appearance, else VibrantDark for a HUD window, else
// what the window it takes its appearance from shows (a popover's), else the application's effective
// one (applicationAppearance).
id windowPaletteAppearance(id window);

} // namespace cocoa::appkit
