#pragma once

// How the desktop knows the application, from its main bundle: the desktop entry named by the bundle
// identifier (the windows' app id on Wayland, their desktop-file hint on X11, so task bars group them
// under the application's entry), the bundle's name (the windows' class on X11) and the bundle's icon,
// which every window shows unless it has one of its own. Set once, with the shared application and
// before its first window; the icon follows once the first window has been exposed.

class QWindow;

namespace cocoa::appkit {

void introduceToDesktop();
// Before a window is mapped: on X11, which Qt tells no desktop entry, the hints the desktops read
// (_GTK_APPLICATION_ID, _KDE_NET_WM_DESKTOP_FILE). Nothing elsewhere, or without a desktop entry.
void nameDesktopEntry(QWindow& window);

} // namespace cocoa::appkit
