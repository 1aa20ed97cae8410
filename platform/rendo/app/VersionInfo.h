#pragma once

// The application's version data, as the Info.plist gives it:
//
// | field                 | Info.plist                                                          |
// |-----------------------|---------------------------------------------------------------------|
// | major, minor, bug     | CFBundleShortVersionString "1.2.3" (missing parts are 0)            |
// | stage, nonRelease     | CFBundleVersion: a build number "45" (final, 45), or a version with |
// |                       | a stage letter and a number "1.2.3b4": d development, a alpha,      |
// |                       | b beta, f final; a dotted "1.2.3" gives its last number             |
// | shortVersion          | CFBundleShortVersionString                                          |
// | longVersion           | CFBundleGetInfoString, else NSHumanReadableCopyright                |
// | packageInfo           | CFBundlePackageType and CFBundleSignature ("APPL????")              |
//
// Numbers are read from the leading digits of each part, so "2.0 beta" is 2.0.0.

#include "platform/rendo/core/String.h"

#include <cstdint>

namespace rendo {

class InfoPlist;

struct VersionInfo {
    enum Stage : std::int64_t { Development = 0, Alpha = 1, Beta = 2, Final = 3 };

    std::int64_t major { 0 };
    std::int64_t minor { 0 };
    std::int64_t bug { 0 };
    std::int64_t stage { Final };
    std::int64_t nonRelease { 0 };
    String shortVersion;
    String longVersion;
    String packageInfo;

    // Values absent from the Info.plist stay as above; a value of the wrong type raises
    // TypeMismatchException.
    static VersionInfo fromInfoPlist(const InfoPlist& info);
};

} // namespace rendo
