#pragma once

// Internal to platform/rendo/system: the Qt timers behind Timer and Timer::CallLater. One hidden
// object on the main thread owns them all, so a timer can be stopped, and its owner destroyed, from
// inside its own expiry without deleting a Qt object during its own event. Main thread only.

#include <functional>

namespace rendo::detail {

// Starts a precise timer that calls `expired` every `milliseconds` until stopped; answers its id.
// An exception escaping `expired` goes to reportUnhandledException.
int startMainThreadTimer(int milliseconds, std::function<void()> expired);
// Stops the timer; an id that is no longer running is ignored.
void stopMainThreadTimer(int id);
// The same from any thread: at once on the main thread, else at the loop's next turn. Once the
// application object is gone its timers are gone with it, and there is nothing to stop.
void stopMainThreadTimerFromAnyThread(int id);

// UnsupportedOperationException naming `what` unless the caller runs on the main thread.
void requireMainThread(const char* what);

// For finishMainThreadWork, on the main thread: asks every running Thread to stop and waits until
// each has returned (Thread.cpp); drops every pending deferred call and stops its timer (CallLater.cpp).
void stopRunningThreads();
void dropPendingCalls();

} // namespace rendo::detail
