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
// The main bundle's identifier; "" when it has none.
rendo::String infoBundleIdentifier(const rendo::Ref<rendo::Application>& application);
// The computer's name, from the SystemConfiguration function found by name at each call;
// FunctionNotFoundException where the library lacks it. "" when the computer has no name.
rendo::String infoComputerName(const rendo::Ref<rendo::Application>& application);
// Whether the preferences folder lies inside the application's own container (its path holds the
// bundle identifier, as a sandbox's does). Asked once per run.
bool infoIsSandboxed(const rendo::Ref<rendo::Application>& application);

// What the code-signing queries found: 0 not asked yet, 1 not signed (or the query failed), 2 signed.
extern std::int64_t misCodeSigned;
// The short description of the signing certificate, "Not code signed" without one; asks at every
// call and records the answer in misCodeSigned.
rendo::String infoSigningIdentity(const rendo::Ref<rendo::Application>& application);
// Whether the application is code signed; asks only while misCodeSigned is 0.
bool infoIsCodeSigned(const rendo::Ref<rendo::Application>& application);

// The name of the user's language without its region ("English"), in the language of
// `languageCode`, or in the user's own language for "".
rendo::String infoUserLanguage(const rendo::Ref<rendo::Application>& application,
                               const rendo::String& languageCode);
// The architecture the program is built for, as a display name ("Intel 64-Bit") or a short name
// ("x86_64"), with "*t" added in a process that runs translated.
rendo::String infoArchitecture(const rendo::Ref<rendo::Application>& application, bool display);
// Whether the Metal framework loads (a graphics processor gives a Metal device); never before
// 10.11. Asked once per run.
bool metal_IsAvailable();

// Tests: forget the answers kept for the run (sandbox, Metal, signing).
void resetSystemInfoForTesting();

} // namespace KIVO
