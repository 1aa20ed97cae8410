#pragma once

// NSProcessInfo is a runtime class (NSProcessInfo.cpp); this header holds the structure and the
// constants its messages take and answer.

#include "platform/objc/TypeEncoding.h"

struct NSOperatingSystemVersion {
    NSInteger majorVersion;
    NSInteger minorVersion;
    NSInteger patchVersion;
    bool operator==(const NSOperatingSystemVersion&) const = default;
};

template <> struct objc::StructEncoding<NSOperatingSystemVersion> {
    static constexpr const char* encoding = "{NSOperatingSystemVersion=qqq}";
    static constexpr const char* kinds = "{888}";
};

// Options of `beginActivityWithOptions:reason:`.
using NSActivityOptions = unsigned long long;
inline constexpr NSActivityOptions NSActivityIdleDisplaySleepDisabled = 1ULL << 40;
inline constexpr NSActivityOptions NSActivityIdleSystemSleepDisabled = 1ULL << 20;
inline constexpr NSActivityOptions NSActivitySuddenTerminationDisabled = 1ULL << 14;
inline constexpr NSActivityOptions NSActivityAutomaticTerminationDisabled = 1ULL << 15;
inline constexpr NSActivityOptions NSActivityUserInitiated =
    0x00FFFFFFULL | NSActivityIdleSystemSleepDisabled;
inline constexpr NSActivityOptions NSActivityUserInitiatedAllowingIdleSystemSleep =
    NSActivityUserInitiated & ~NSActivityIdleSystemSleepDisabled;
inline constexpr NSActivityOptions NSActivityBackground = 0x000000FFULL;
inline constexpr NSActivityOptions NSActivityLatencyCritical = 0xFF00000000ULL;

enum NSProcessInfoThermalState : NSInteger {
    NSProcessInfoThermalStateNominal = 0,
    NSProcessInfoThermalStateFair = 1,
    NSProcessInfoThermalStateSerious = 2,
    NSProcessInfoThermalStateCritical = 3,
};
