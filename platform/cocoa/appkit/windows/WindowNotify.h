#pragma once

// How a window tells what happens to it: the delegate's method (when the delegate answers it) and
// the observers of the notification, both with an NSNotification whose object is the window, and
// the framework's client in C++.

#include "platform/cocoa/appkit/windows/WindowClient.h"
#include "platform/objc/Types.h"

#include <optional>

namespace cocoa::appkit {

void announce(id window, const char* notification, const char* delegateSelector,
              std::optional<WindowChange> change = std::nullopt);
void tellClient(id window, WindowChange change);

// The delegate when it answers `selector`, else nil.
id delegateAnswering(id window, const char* selector);

} // namespace cocoa::appkit
