#pragma once

// Turns the desktop's news into AppKit's: palette and theme changes become appearance changes of
// every view, activation of the application NSApplicationDidBecomeActiveNotification and
// NSApplicationDidResignActiveNotification, and added or removed screens a check of each window's
// screen. Installed once, with the shared application.

namespace cocoa::appkit {

void watchDesktop();

} // namespace cocoa::appkit
