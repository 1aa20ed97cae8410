#pragma once

// What the main window does for its window-level callbacks and switches, apart from the window so
// that any framework window with a partial toolbar can use it: keeping the window inside the visible
// area of a new screen, hanging sheets from the partial toolbar before macOS 11, and the solid window
// background. Main thread only.

#include "bridge/core/Geometry.h"
#include "kit/controls/VqPartialToolbar.h"
#include "platform/rendo/ui/Window.h"

namespace demo {

// Shrinks the window's content so that it and its title bar and toolbar fit the visible frame of
// the window's screen; a window that fits keeps its size and nothing moves it. A screen whose
// visible frame is empty (no screen to speak of) leaves the window as it is, instead of shrinking it
// to its minimum.
void fitWindowIntoScreen(rendo::Window& window);

// Before macOS 11, while the partial toolbar is visible, the sheet hangs from the lower edge of the
// title bar and toolbar and, when the toolbar is narrower than the content (the sidebar takes part
// of it), is centred under the toolbar; otherwise the proposed rectangle is kept.
Foundation::NSRect sheetRectUnderToolbar(rendo::Window& window, const VqPartialToolbar& toolbar,
                                         Foundation::NSRect proposed);

// A solid window has the text background colour behind its content and a solid partial toolbar,
// whose separator shows only with it (macOS 11 on); otherwise the default background and the
// toolbar's effect view.
void applySolidWindow(rendo::Window& window, VqPartialToolbar& toolbar, bool solid);

} // namespace demo
