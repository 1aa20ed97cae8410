// kivo-log-writer: another process at the program's log, for the log's tests.
//   kivo-log-writer hold PATH
//       takes a shared lock on the file at PATH, as a reader may, prints "held" and keeps the lock
//       until its standard input ends.
//   kivo-log-writer write PATH LIMIT COUNT TAG
//       prints "ready", waits for a line (or the end) on standard input so that several writers can
//       start at once, then appends COUNT lines "TAG N" (N from 0) through the log's own writer
//       held to LIMIT bytes.

#include "platform/cocoa/foundation/system/detail/LogFile.h"

#include <QDateTime>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void waitForStandardInput() {
    char byte = 0;
    while (::read(STDIN_FILENO, &byte, 1) == 1 && byte != '\n') {
    }
}

int holdLock(const char* path) {
    const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0 || ::flock(descriptor, LOCK_SH) != 0) {
        std::perror(path);
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    char byte = 0;
    while (::read(STDIN_FILENO, &byte, 1) == 1) {
    }
    return 0;
}

int appendLines(const char* path, const char* limit, const char* count, const std::string& tag) {
    cocoa::detail::LogFile file(path, std::strtoull(limit, nullptr, 10));
    // The time zone is read at the first time asked for, which would hold back the first line.
    QDateTime::currentDateTime().toString(Qt::ISODateWithMs);
    std::puts("ready");
    std::fflush(stdout);
    waitForStandardInput();
    const long lines = std::strtol(count, nullptr, 10);
    for (long line = 0; line < lines; ++line)
        file.append(tag + ' ' + std::to_string(line));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::string_view mode = argc > 1 ? argv[1] : "";
    if (mode == "hold" && argc == 3)
        return holdLock(argv[2]);
    if (mode == "write" && argc == 6)
        return appendLines(argv[2], argv[3], argv[4], argv[5]);
    std::fputs("usage: kivo-log-writer hold PATH | write PATH LIMIT COUNT TAG\n", stderr);
    return 2;
}
