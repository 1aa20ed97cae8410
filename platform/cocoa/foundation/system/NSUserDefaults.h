#pragma once

// NSUserDefaults is a runtime class (NSUserDefaults.cpp). Its domains live in $XDG_CONFIG_HOME
// (default ~/.config): the application's domain is "<bundle identifier>.plist" (the main bundle's
// CFBundleIdentifier, else the program's name), a suite's "<suite name>.plist", the global domain
// ".GlobalPreferences.plist". A value is looked up in the application's (or the suite's) domain,
// then the global domain, then the desktop's values (DesktopDefaults.h), then the registration
// domain, which lives in memory only.
//
// Changes are written by `synchronize`, `kUserDefaultsWriteDelay` after the first of them (when
// there is an event loop; the changes made meanwhile go in the same write) and when the process
// exits; a value set to what the domain holds already is no change. See PreferenceDomain.h for how a
// domain file that another process changed, deleted or damaged is handled.

// Names of the domains that are not an application's.
inline constexpr const char* NSGlobalDomain = "NSGlobalDomain";
inline constexpr const char* NSRegistrationDomain = "NSRegistrationDomain";

#include <chrono>
#include <string>

namespace cocoa {

// How long changes wait for the write that takes them to disk.
inline constexpr std::chrono::milliseconds kUserDefaultsWriteDelay { 1000 };

// The file of the named domain ("<domain>.plist" in $XDG_CONFIG_HOME); "" for a name that is no
// domain (empty, holding "/" or NUL, or starting with ".").
std::string userDefaultsDomainFile(const std::string& domain);

// Writes what is pending, as the end of the process would, and forgets every domain read so far, so
// the next use reads the files afresh: a restart, for tests. The standard object stays the same
// object and rereads its domain.
void restartUserDefaultsForTesting();

} // namespace cocoa
