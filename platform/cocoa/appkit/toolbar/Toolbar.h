#pragma once

// NSToolbar on a Qt toolbar: the items come from the delegate through the runtime, as AppKit asks
// for them, and clicks send each item's action to its target.

#include "platform/objc/Types.h"

class QToolBar;

namespace cocoa::appkit {

// The Qt toolbar showing the NSToolbar's items, made (and the items loaded) when missing.
QToolBar* toolbarWidget(id toolbar);
// Shows the toolbar in the unified strip of the window's title bar. The window must hold it as its
// `toolbar` so that the strip is there.
void showToolbarInWindow(id toolbar, id window);
// Takes the toolbar's strip out of the title bar it is in, when the window gets another or none.
void takeToolbarFromWindow(id toolbar);

} // namespace cocoa::appkit
