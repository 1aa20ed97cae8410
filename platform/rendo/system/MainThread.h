#pragma once

// The main thread is the thread of the event loop (the application object's thread). Interface work,
// timers and event delivery run there; these helpers let other threads hand work to it.

#include <functional>

namespace rendo {

// Whether the caller runs on the main thread. False while no application object exists.
bool isMainThread();

// Runs `action` on the main thread at a later turn of the event loop; actions posted from one thread
// run in the order posted. An exception escaping `action` goes to reportUnhandledException. Raises
// UnsupportedOperationException when there is no application object to run it.
void postToMainThread(std::function<void()> action);

} // namespace rendo
