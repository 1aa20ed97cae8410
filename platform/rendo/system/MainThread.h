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

// Ends the work still outstanding as the application quits, while the application object exists:
// asks every running framework Thread to stop and waits for it, then drops the deferred calls
// (Timer::CallLater) still pending and the work posted to the main thread that has not run. What
// they held goes at once, on the main thread, where a window among it may still build its widgets.
// runApplication calls it when its event loop has ended; for any other application object it runs
// as that object is destroyed, once a thread or a timer has been started under it. Main thread only.
void finishMainThreadWork();

namespace detail {

// Has finishMainThreadWork run when the current application object is destroyed. Main thread only.
void finishMainThreadWorkAtTeardown();

} // namespace detail

} // namespace rendo
