#pragma once

// Work the first paint need not wait for: run in the turn after a window of the application is first
// exposed, its first paint done by then. Main thread only, with the Qt application made.

#include <functional>

namespace cocoa::appkit {

// Calls `work` once, in the turn after the next expose of any of the application's windows.
void callAfterFirstExpose(std::function<void()> work);

} // namespace cocoa::appkit
