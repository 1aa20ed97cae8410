#pragma once

#include <chrono>
#include <filesystem>
#include <functional>

namespace kivo::test {

// Runs the Qt event loop until `condition` holds or `timeout` passes; answers whether it held.
// Tests wait with this instead of sleeping a fixed time. The default patience only bounds a wait
// that would otherwise hang: a passing test never spends it, and a machine running several suites
// at once can take many seconds for what takes milliseconds alone. As in the program, what the turns
// autorelease is released at each wait and when the wait ends; what the test made before stays.
bool runUntil(const std::function<bool()>& condition,
              std::chrono::milliseconds timeout = std::chrono::seconds(30));

// As runUntil, but no timer fires meanwhile: what the next paint or input finds while work deferred
// to a timer still waits, as when the display's events come before the timer is due.
bool runUntilWithoutTimers(const std::function<bool()>& condition,
                           std::chrono::milliseconds timeout = std::chrono::seconds(30));

// As runUntil, but the wait also ends once every timer due within `due` from now has fired (Qt fires
// timers in the order they fall due, so one set for `due` fires after them); answers whether
// `condition` held. For what a timer is to do: when it never comes, the test fails at `due`, not at
// the bound. Leave a second between `due` and the timer's own time, as timers may fire a little late.
bool runUntilTimersDueWithin(const std::function<bool()>& condition, std::chrono::milliseconds due);

// Runs the event loop for whatever is already queued (posted events, zero timers), then releases
// what that autoreleased.
void processEvents();

// The fresh folder that HOME and every XDG_* variable point into for this test run.
const std::filesystem::path& sandboxHome();
// Makes that folder inside `parent` and points the variables at it; removeSandbox deletes it.
void makeSandbox(const std::filesystem::path& parent);
void removeSandbox();

// The source tree, as CTest names it in KIVO_SOURCE_DIR (not __FILE__: ccache compiles with paths
// relative to the build folder, and a path baked into a unit would miss the cache in every clone).
// Throws when the variable is missing, which fails the test that asked.
std::filesystem::path sourceRoot();

} // namespace kivo::test
