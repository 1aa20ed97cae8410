#pragma once

// Displays: each screen Qt knows gets a display id, 1 upwards, kept for the screen's name for the
// rest of the run, so an id stays valid while screens come and go. Main thread only.

#include "platform/cocoa/coregraphics/CGBase.h"

class QScreen;

// The primary screen's id; kCGNullDirectDisplay without a GUI application or a screen.
CGDirectDisplayID CGMainDisplayID();

namespace cocoa {

CGDirectDisplayID displayIDOfScreen(const QScreen* screen);
// Null for an id no present screen has.
QScreen* screenOfDisplay(CGDirectDisplayID display);

} // namespace cocoa
