#pragma once

// The application's standard panels, shown without blocking: the About panel and the notice that
// the application has no help book. Each is one panel: asked for again, it is brought to the front.

#include "platform/objc/Types.h"

namespace cocoa::appkit {

// `options` (an NSDictionary or nil) may give "ApplicationName", "ApplicationVersion", "Version"
// and "Copyright"; the rest comes from the application and its bundle.
void showAboutPanel(id options);
void showNoHelpPanel();

} // namespace cocoa::appkit
