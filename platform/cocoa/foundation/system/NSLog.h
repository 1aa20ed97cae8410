#pragma once

// Foundation's NSLog and the process's log record.
//
// Both NSLog and the framework's DebugLog write a line the same way: to the system log (notice
// level, which the journal keeps where there is one), to the program's log file (logFilePath, each
// entry one line after its local time, its line breaks escaped) and into one in-process record, which keeps
// the most recent 1000 lines, and of them no more than 1 MB, so that a program logging for days does not
// grow without bound. A line longer than 16 KB is cut there, marked "… (cut from <size> bytes)". The terminal
// sees the lines only when the environment variable KIVO_LOG_TO_TERMINAL is set (to anything but "" or "0"):
// a person running the program is not shown its diagnostics unasked. Safe on any thread.
//
// NSLog formats its arguments into the format NSString: "%@" is the next object's description ("(null)"
// for nil), "%%" a percent sign, "%s" the next C string, "%d", "%i", "%ld", "%lld", "%u", "%lu",
// "%llu" and "%zu" the next integer, "%f" and "%g" the next floating-point number. A specifier it does
// not know, one whose argument has another kind, or too few arguments raise
// NSInvalidArgumentException and log nothing: a format never reads what was not passed.

#include "platform/objc/Types.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace cocoa {

// Writes one line to the system log, the log file, the record and, when asked, standard error. The
// line is data, never a format.
void writeLogLine(const std::string& text);
// "<program name>.log" in the user's Library/Logs ($XDG_STATE_HOME/Logs), read from the environment
// on every call; a process keeps appending to the file it opened with its first line. A file grown
// past 1 MB is set aside as "<program name>.old.log" (detail/LogFile.h: what else is at the name).
std::filesystem::path logFilePath();
// The recorded lines, oldest first.
std::vector<std::string> logLines();
void clearLogLines();

using LogArgument = std::variant<id, const char*, long long, unsigned long long, double>;

// The line NSLog writes for `format` and its arguments.
std::string formatLogLine(id format, std::span<const LogArgument> arguments);

template <class T> LogArgument toLogArgument(T value) {
    if constexpr (std::is_convertible_v<T, id>)
        return LogArgument(static_cast<id>(value));
    else if constexpr (std::is_convertible_v<T, const char*>)
        return LogArgument(static_cast<const char*>(value));
    else if constexpr (std::is_floating_point_v<T>)
        return LogArgument(static_cast<double>(value));
    else if constexpr (std::is_signed_v<T>)
        return LogArgument(static_cast<long long>(value));
    else
        return LogArgument(static_cast<unsigned long long>(value));
}

} // namespace cocoa

template <class... Args> void NSLog(id format, Args... arguments) {
    static_assert(((std::is_arithmetic_v<Args> || std::is_convertible_v<Args, id> ||
                    std::is_convertible_v<Args, const char*>)&&...),
                  "NSLog takes objects, C strings and numbers");
    const cocoa::LogArgument list[] = { cocoa::toLogArgument(arguments)..., cocoa::LogArgument(nil) };
    cocoa::writeLogLine(cocoa::formatLogLine(format, std::span(list, sizeof...(Args))));
}
