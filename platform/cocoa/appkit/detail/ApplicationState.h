#pragma once

// Application-wide state the AppKit files share. Main thread only.

#include "platform/objc/Types.h"

#include <vector>

namespace cocoa::appkit {

// The shared NSApplication, made on first use.
id sharedApplication();
// What currentEvent answers from now on (retained).
void setCurrentEvent(id event);

// Every NSWindow alive, in the order they were made.
std::vector<id>& allWindows();

// The screens changed, or a window may have moved to another: windows check which screen they are on.
void noteScreensChanged();

} // namespace cocoa::appkit
