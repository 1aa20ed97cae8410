#pragma once

// The macOS version the platform reports, and which stand-in selectors exist in it.
//
// The system decides features by the version `operatingSystemVersion` answers and by asking
// `respondsToSelector:`. By default the platform reports 11.7; the environment variable
// KIVO_MACOS_VERSION ("10.14", "10.15.7") or setReportedOSVersion changes it, so every older branch
// can be reached. A selector marked with markAvailableFrom exists from that version on: before it,
// `respondsToSelector:` (instances and classes) and `instancesRespondToSelector:` answer NO. The
// method itself stays callable; only the question is answered as the older system would. A class
// marked with markClassAvailableFrom is not found by NSClassFromString before its version.
//
// Thread-safe: the version and the marks may be read from any thread.

#include "platform/cocoa/foundation/system/NSProcessInfo.h"

namespace cocoa {

NSOperatingSystemVersion reportedOSVersion();
// Overrides the version (tests); takes precedence over KIVO_MACOS_VERSION.
void setReportedOSVersion(NSInteger major, NSInteger minor, NSInteger patch = 0);
// Returns to the default or KIVO_MACOS_VERSION.
void resetReportedOSVersion();

// `selector` of `className` (instance or class side) exists from major.minor on. A subclass that
// implements the selector itself is not affected.
void markAvailableFrom(const char* className, const char* selector, NSInteger major, NSInteger minor);
// The class `className` exists from major.minor on: before it, NSClassFromString answers nil. The
// class stays registered, so the platform's own code and its subclasses keep working.
void markClassAvailableFrom(const char* className, NSInteger major, NSInteger minor);

} // namespace cocoa
