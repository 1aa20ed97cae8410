#pragma once

// A turn of the event loop lays out, then displays, as AppKit's does: a view sent setNeedsLayout:
// YES is sent `layout` before the next update, expose or input event of any window, or at the end
// of the turn, whichever comes first, and before the widgets follow their frames
// (WidgetPlacement.h). What a layout moves is then drawn in the paint that follows it, once, rather
// than drawn where it stood and again, a turn later, where the layout put it. Only views shown in a
// visible window are laid out; the others wait until they show. Never while a widget
// paints. Views noted while the layouts run wait for the next cycle, so a layout that asks for
// another cannot keep a turn from ending. Main thread only.

#include "platform/objc/Types.h"

namespace cocoa::appkit {

// The view's needsLayout became YES.
void noteNeedsLayout(id view);
// The view goes: it leaves the list.
void forgetNeedsLayout(id view);
// Whether a view was noted since the last cycle.
bool layoutsPending();
// Whether a noted view waits until it shows.
bool layoutsWaiting();
// Sends `layout` to each noted view that still needs it and shows in a visible window; whether it
// sent any.
bool runPendingLayouts();

} // namespace cocoa::appkit
