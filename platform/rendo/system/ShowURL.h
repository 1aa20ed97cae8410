#pragma once

// ShowURL: opens an address in the desktop's application for it (browser, mail program, file
// manager). The address goes to the desktop's opener as one argument, never through a shell.

#include "platform/rendo/core/String.h"

#include <functional>

namespace rendo {

// InvalidArgumentException for text that is not an absolute URL (one with a scheme). Answers whether
// the desktop took the address; when it cannot open it, one line goes to DebugLog as well, and a
// caller the person is waiting on tells them.
bool ShowURL(const String& url);

// Replaces the desktop's opener, for tests; the handler answers whether it opened the URL. An empty
// handler restores the desktop. Answers the handler it replaces.
using URLOpener = std::function<bool(const String& url)>;
URLOpener setURLOpener(URLOpener opener);

} // namespace rendo
