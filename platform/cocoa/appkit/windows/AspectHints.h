#pragma once

// On X11 the window manager keeps a window's content aspect ratio while the user resizes it, told
// through the aspect fields of the window's WM_NORMAL_HINTS, with the chrome above the content as
// the base size left out of the ratio. Qt writes that property afresh whenever the window's size
// limits change, without those fields: they are written again each time. Elsewhere the frame is
// corrected as the size changes (NSWindowFrame.cpp). Main thread only.

#include "platform/objc/Types.h"

class QWindow;

namespace cocoa::appkit {

// Gives the native window of `window` its content aspect ratio (none for a zero ratio), or nothing
// off X11 or while the window has no native window yet.
void applyAspectHints(id window, QWindow& native);

// Sends the X server at once what Qt has queued for it (new size hints, a new geometry); nothing off
// X11. Qt sends its queue only as it handles events from the server, so a window that gets none kept
// its old limits for the window manager until something else happened to it.
void sendQueuedWindowRequests();

} // namespace cocoa::appkit
