#include "platform/cocoa/foundation/system/NSLog.h"

#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/system/detail/LogFile.h"
#include "platform/cocoa/foundation/system/detail/StandardDirectories.h"
#include "platform/objc/ObjC.h"

#include <syslog.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string_view>
#include <utility>

namespace cocoa {

namespace {

constexpr std::size_t kKeptLogLines = 1000;
// A line is cut past this many bytes (a path read from a file can be megabytes long), and the record
// keeps no more than kKeptLogBytes of lines, so neither the file's bound nor the record's is one line.
constexpr std::size_t kLongestLogLine = 16 * 1024;
constexpr std::size_t kKeptLogBytes = 1 << 20;
// Past this size the log file is set aside as "<name>.old.log".
constexpr std::uintmax_t kLogFileLimit = 1 << 20;
std::mutex s_logLock;
std::deque<std::string> s_logLines;
std::size_t s_logBytes = 0;

bool isTerminalAsked() {
    const char* asked = std::getenv("KIVO_LOG_TO_TERMINAL");
    return asked && *asked && std::string_view(asked) != "0";
}

// The file of the process's first line, never destroyed: destructors of other statics may log.
detail::LogFile& logFile() {
    static auto* s_file = new detail::LogFile(logFilePath(), kLogFileLimit);
    return *s_file;
}

[[noreturn]] void refuseFormat(std::string_view format, std::string_view why) {
    objc::raise(objc::kInvalidArgumentException,
                "NSLog: " + std::string(why) + " in the format \"" + std::string(format) + "\"");
}

std::string describeObject(id object) {
    return object ? toStdString(objc::send<id>(object, "description"_sel)) : "(null)";
}

// The text of one specifier ("@", "d", "lu", ...) for its argument; the argument's kind must fit.
std::string formatArgument(std::string_view specifier, const LogArgument& argument, std::string_view format) {
    const char conversion = specifier.back();
    if (conversion == '@' && std::holds_alternative<id>(argument))
        return describeObject(std::get<id>(argument));
    if (conversion == 's' && std::holds_alternative<const char*>(argument)) {
        const char* text = std::get<const char*>(argument);
        return text ? text : "(null)";
    }
    if ((conversion == 'd' || conversion == 'i') && std::holds_alternative<long long>(argument))
        return std::to_string(std::get<long long>(argument));
    if (conversion == 'u' && std::holds_alternative<unsigned long long>(argument))
        return std::to_string(std::get<unsigned long long>(argument));
    if ((conversion == 'f' || conversion == 'g') && std::holds_alternative<double>(argument)) {
        char text[64];
        std::snprintf(text, sizeof text, conversion == 'f' ? "%f" : "%g", std::get<double>(argument));
        return text;
    }
    refuseFormat(format, "the argument does not fit \"%" + std::string(specifier) + "\"");
}

// The specifier at the start of `rest` (after its "%"): length modifiers, then the conversion.
std::string_view specifierAt(std::string_view rest, std::string_view format) {
    static constexpr std::string_view kKnown[] = { "@",  "s",  "d",  "i",   "u",   "f",   "g",
                                                   "ld", "li", "lu", "lld", "lli", "llu", "zu" };
    std::string_view found;
    for (std::string_view known : kKnown)
        if (rest.starts_with(known) && known.size() > found.size())
            found = known;
    if (found.empty())
        refuseFormat(format, "an unknown specifier");
    return found;
}

// `text` cut to kLongestLogLine bytes, at the start of a character, with a mark saying so.
std::string boundedLogLine(const std::string& text) {
    if (text.size() <= kLongestLogLine)
        return text;
    std::size_t length = kLongestLogLine;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    return text.substr(0, length) + "… (cut from " + std::to_string(text.size()) + " bytes)";
}

void recordLine(std::string line) {
    while (!s_logLines.empty() &&
           (s_logLines.size() == kKeptLogLines || s_logBytes + line.size() > kKeptLogBytes)) {
        s_logBytes -= s_logLines.front().size();
        s_logLines.pop_front();
    }
    s_logBytes += line.size();
    s_logLines.push_back(std::move(line));
}

} // namespace

std::filesystem::path logFilePath() {
    return std::filesystem::path(detail::baseDirectory("XDG_STATE_HOME", ".local/state").toStdString()) /
           "Logs" / (std::string(program_invocation_short_name) + ".log");
}

void writeLogLine(const std::string& text) {
    const std::string line = boundedLogLine(text);
    syslog(LOG_NOTICE, "%s", line.c_str());
    if (isTerminalAsked())
        std::fprintf(stderr, "%s\n", detail::escapedLineBreaks(line).c_str());
    std::lock_guard lock(s_logLock);
    logFile().append(line);
    recordLine(line);
}

std::vector<std::string> logLines() {
    std::lock_guard lock(s_logLock);
    return { s_logLines.begin(), s_logLines.end() };
}

void clearLogLines() {
    std::lock_guard lock(s_logLock);
    s_logLines.clear();
    s_logBytes = 0;
}

std::string formatLogLine(id format, std::span<const LogArgument> arguments) {
    const std::string text = toStdString(format);
    std::string line;
    std::size_t next = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            line += text[i];
            continue;
        }
        const std::string_view rest = std::string_view(text).substr(i + 1);
        if (rest.starts_with('%')) {
            line += '%';
            ++i;
            continue;
        }
        const std::string_view specifier = specifierAt(rest, text);
        if (next == arguments.size())
            refuseFormat(text, "too few arguments");
        line += formatArgument(specifier, arguments[next++], text);
        i += specifier.size();
    }
    return line;
}

} // namespace cocoa
