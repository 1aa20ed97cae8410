#pragma once

// Three lines of plain text about the running application, the system and the machine, for the
// publisher's support: the error report (ErrorReport.h) and the feedback e-mail (FeedbackEmail.h)
// use them in this order. Each is computed afresh at every call; nothing is caught.
//
//   application  <version>, <running time>, <memory> (<live objects> obj), <signing>, [⚠️ Translocated]
//   system       <OS version, "Version" → "macOS">, <uptime>, <architecture>, <language in English>
//   hardware     <model> @ <frequency> Ghz, <memory size>, <graphics processor>
//
// A piece that cannot be had stays empty and its separators stay. Without a launch date the
// application line is "" (after a log line). Main thread; the system line waits for `uptime`.

#include "platform/rendo/core/String.h"

#include <cstdint>

namespace KIVO {

rendo::String reportApplicationInfo();
rendo::String reportOSInformation();
rendo::String reportHardwareInformation();

// Pieces of the lines, shown for tests.

// The uptime in `uptime`'s output: of its first two ","-fields joined by ", ", what follows the first
// "up" and the one byte after it, up to the next ", ". Counted in bytes; without "up" only the first
// two bytes go.
rendo::String uptimeOfOutput(const rendo::String& output);
// The system-control name the frequency is read from: the processor's on Intel (a CPU type whose
// low three bits are all set), else the time base's.
rendo::String frequencyName(std::uint64_t cpuType);
// Hertz as gigahertz with one decimal: "2.3 Ghz".
rendo::String frequencyText(std::uint64_t hertz);

} // namespace KIVO
