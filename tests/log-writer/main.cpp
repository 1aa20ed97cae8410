// kivo-log-writer: another process at the program's log, for the log's tests.
//   kivo-log-writer hold PATH
//       takes a shared lock on the file at PATH, as a reader may, prints "held" and keeps the lock
//       until its standard input ends.
//   kivo-log-writer write LIMIT COUNT TAG
//       for each PATH line on standard input, until it ends: opens the log at PATH through the log's
//       own writer held to LIMIT bytes, prints "ready", waits for a line so that several writers can
//       start at once, then appends COUNT lines "TAG N" (N from 0) and prints "written". One process
//       serves every round of a test: a sanitized start costs more than a round.

#include "platform/cocoa/foundation/system/detail/LogFile.h"

#include <QDateTime>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The next line of standard input, without its end; nullopt once the input has ended.
std::optional<std::string> readLine() {
    std::string line;
    char byte = 0;
    while (::read(STDIN_FILENO, &byte, 1) == 1) {
        if (byte == '\n')
            return line;
        line += byte;
    }
    return std::nullopt;
}

void say(const char* word) {
    std::puts(word);
    std::fflush(stdout);
}

int holdLock(const char* path) {
    const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0 || ::flock(descriptor, LOCK_SH) != 0) {
        std::perror(path);
        return 1;
    }
    say("held");
    while (readLine()) {
    }
    return 0;
}

// One round: the log is closed when it says "written".
void appendLines(const std::string& path, std::uintmax_t limit, long lines, const std::string& tag) {
    cocoa::detail::LogFile file(path, limit);
    say("ready");
    readLine();
    for (long line = 0; line < lines; ++line)
        file.append(tag + ' ' + std::to_string(line));
}

int appendInRounds(const char* limit, const char* count, const std::string& tag) {
    // The time zone is read at the first time asked for, which would hold back the first line.
    QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
    while (const auto path = readLine()) {
        appendLines(*path, std::strtoull(limit, nullptr, 10), std::strtol(count, nullptr, 10), tag);
        say("written");
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "hold" && argc == 3)
        return holdLock(argv[2]);
    if (mode == "write" && argc == 5)
        return appendInRounds(argv[2], argv[3], argv[4]);
    std::fputs("usage: kivo-log-writer hold PATH | write LIMIT COUNT TAG\n", stderr);
    return 2;
}
