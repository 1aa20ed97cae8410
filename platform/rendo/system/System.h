#pragma once

// The framework's System object: clocks, the debug log, environment variables and the beep. A
// namespace rather than a class, so other layers can add their own System members beside these.

#include "platform/rendo/core/String.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace rendo::System {

// Microseconds since the program started, on a monotonic clock.
double Microseconds();
// Sixtieths of a second since the program started, on the same clock.
std::int64_t Ticks();

// The clock tests set: while set, Microseconds answers its value and Ticks the whole sixtieths in it,
// so time-driven code sees exact times. std::nullopt returns to the real clock. Advancing an unset
// clock sets it first to the real clock's value.
void setClockForTesting(std::optional<double> microseconds);
void advanceClockForTesting(double microseconds);

// Writes `text` as one line to the system log (notice level), to standard error and to the
// process's log record, which Foundation's NSLog writes too (platform/cocoa's NSLog.h). The text is
// passed as data, never as a format, so "%" stays "%". Safe on any thread.
void DebugLog(const String& text);
// The lines of the log record, DebugLog's and NSLog's, oldest first; the most recent 1000.
std::vector<String> debugLogLines();
void clearDebugLog();

// The variable's value; empty when it is not set. InvalidArgumentException for an empty name or one
// holding "=" or a NUL character.
String EnvironmentVariable(const String& name);
void setEnvironmentVariable(const String& name, const String& value);

// The desktop's alert sound.
void Beep();

// Whether a mouse button is held now, as the desktop reports it to the application.
bool MouseDown();
// While set, MouseDown answers `held`; std::nullopt returns to the mouse.
void setMouseDownForTesting(std::optional<bool> held);

// Where the pointer is, in points from the main screen's top left.
int MouseX();
int MouseY();

} // namespace rendo::System

namespace rendo {
using System::Microseconds;
using System::Ticks;
} // namespace rendo
