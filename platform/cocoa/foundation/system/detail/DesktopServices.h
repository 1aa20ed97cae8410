#pragma once

// Facts of the desktop read from its D-Bus services, each optional: without the service (or without
// a bus at all, as in tests and containers) the answer is the plain default. Each read waits at most
// a fraction of a second.

namespace cocoa::detail {

// power-profiles-daemon's active profile is "power-saver".
bool isPowerSaverActive();

// The settings portal's colour scheme asks for dark.
bool prefersDarkAppearance();

} // namespace cocoa::detail
