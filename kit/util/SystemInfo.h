#pragma once

// The kit's questions about the running application and system. The `info…` operations extend the
// application object: they take it first, and a nil one raises NilObjectException where its version
// fields are read.

#include "platform/rendo/app/Application.h"

#include <cstdint>

namespace KIVO {

// A version as one number: each component as two decimal digits (its last two), joined as major,
// minor, patch, so 10.14.0 is 101400, 10.16 is 101600 and 11.0 is 110000.
std::int64_t operatingSystemVersionNumber(std::int64_t major, std::int64_t minor, std::int64_t patch);
// The running system's number; asked of the process information at every call.
std::int64_t runningOperatingSystemVersionNumber();
bool operatingSystemIsAtLeastVersion(std::int64_t major, std::int64_t minor, std::int64_t patch);

// The running application's localized name without its first ".debug"; "" when the system has none.
rendo::String infoLocalizedAppName(const rendo::Ref<rendo::Application>& application);
// "2.1 (45)" from the version text and build; "3.0 (12)" or "3.0.2 (12)" from the version fields
// when there is no version text.
rendo::String infoVersionString(const rendo::Ref<rendo::Application>& application);
// The build number when above 0, else the major version.
float infoBuildVersion(const rendo::Ref<rendo::Application>& application);
// The system's own readable version text.
rendo::String infoOSVersion(const rendo::Ref<rendo::Application>& application);

} // namespace KIVO
