#include "platform/cocoa/foundation/system/detail/LogFile.h"

#include "platform/cocoa/foundation/system/AtomicFile.h"

#include <QDateTime>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <utility>

namespace cocoa::detail {

namespace {

// Without O_NONBLOCK, opening a FIFO for writing waits for a reader.
constexpr int kLogOpenFlags = O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
constexpr mode_t kLogMode = 0600;

// A hard link passes O_NOFOLLOW: a file with a second name may be anyone's (a script, say), so it
// is written no more than a symbolic link is.
bool isOwnFile(const struct stat& status) {
    return S_ISREG(status.st_mode) && status.st_nlink == 1;
}

// The descriptor of the regular file at `path` (made when nothing is there), or -1.
int openRegularLog(const std::filesystem::path& path, int flags) {
    const int descriptor = ::open(path.c_str(), flags, kLogMode);
    struct stat status {};
    if (descriptor >= 0 && (::fstat(descriptor, &status) != 0 || !isOwnFile(status))) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

// Whether something other than a file of the log's own is at `path`, a link included.
bool holdsOtherThanAFile(const std::filesystem::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && !isOwnFile(status);
}

bool isSameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

std::string timedLine(const std::string& escaped) {
    return QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toStdString() + ' ' + escaped + '\n';
}

std::string droppedLinesNote(std::uintmax_t dropped) {
    return std::to_string(dropped) + " lines dropped: the log was full and another process kept it from "
                                     "being set aside";
}

} // namespace

LogFile::LogFile(std::filesystem::path path, std::uintmax_t limit)
    : m_path(std::move(path))
    , m_asidePath(std::filesystem::path(m_path).replace_extension(".old.log"))
    , m_limit(limit) {}

LogFile::~LogFile() {
    close();
}

void LogFile::append(std::string_view entry) {
    if (!std::exchange(m_tried, true))
        open();
    // Before the line as well as after it: another process may have set the file aside since.
    holdToLimit();
    if (m_descriptor < 0)
        return;
    const std::string line = timedLine(escapedLineBreaks(entry));
    if (isHeldFull(line.size())) {
        ++m_dropped;
        return;
    }
    if (m_dropped > 0)
        writeAll(m_descriptor, timedLine(droppedLinesNote(std::exchange(m_dropped, 0))));
    writeAll(m_descriptor, line);
    holdToLimit();
}

// Only a file another process kept from being set aside is past the limit here. Once lines are
// dropped, they stay dropped until it is set aside, so the count comes before the next line kept.
bool LogFile::isHeldFull(std::uintmax_t size) const {
    struct stat opened {};
    if (::fstat(m_descriptor, &opened) != 0 || std::uintmax_t(opened.st_size) <= m_limit)
        return false;
    return m_dropped > 0 || std::uintmax_t(opened.st_size) + size > kHeldLimitFactor * m_limit;
}

void LogFile::open() {
    std::error_code error;
    std::filesystem::create_directories(m_path.parent_path(), error);
    m_descriptor = openRegularLog(m_path, kLogOpenFlags);
    if (m_descriptor < 0 && holdsOtherThanAFile(m_path) && ::rename(m_path.c_str(), m_asidePath.c_str()) == 0)
        m_descriptor = openRegularLog(m_path, kLogOpenFlags | O_EXCL);
    struct stat status {};
    if (m_descriptor < 0 || ::fstat(m_descriptor, &status) != 0)
        return close();
    // The lines name the user's files.
    if ((status.st_mode & 07777) != kLogMode)
        ::fchmod(m_descriptor, kLogMode);
}

void LogFile::close() {
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
}

// Another process may append to the same file, so its size is the file's, not what this one wrote;
// and that process may set the file aside first. The lock on the file lets one of them do it: the
// other then finds another file at the name and follows it, rather than setting aside the new,
// nearly empty file over the full one (and appending to a file no longer there). The lock is never
// waited for: any process may hold it (a reader, for as long as it likes) while every thread that
// logs waits behind the caller. Without it the line goes to the file as it is, up to the held
// limit (isHeldFull), and the next line past the limit tries again.
void LogFile::holdToLimit() {
    struct stat opened {};
    if (m_descriptor < 0 || ::fstat(m_descriptor, &opened) != 0 || std::uintmax_t(opened.st_size) <= m_limit)
        return;
    if (::flock(m_descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
        return;
    struct stat named {};
    const bool isStillNamed = ::lstat(m_path.c_str(), &named) == 0 && isSameFile(named, opened);
    if (isStillNamed && ::rename(m_path.c_str(), m_asidePath.c_str()) != 0) {
        // Nothing can be set aside: the file starts over, or, where it cannot, is written no more.
        if (::ftruncate(m_descriptor, 0) != 0)
            return close();
        ::flock(m_descriptor, LOCK_UN);
        return;
    }
    // Closing releases the lock.
    close();
    open();
}

std::string escapedLineBreaks(std::string_view entry) {
    static constexpr std::pair<std::string_view, std::string_view> kEscapes[] = {
        { "\\", "\\\\" },
        { "\n", "\\n" },
        { "\r", "\\r" },
        { "\v", "\\v" },
        { "\f", "\\f" },
        { "\xC2\x85", "\\u0085" },
        { "\xE2\x80\xA8", "\\u2028" },
        { "\xE2\x80\xA9", "\\u2029" },
    };
    std::string line;
    line.reserve(entry.size());
    while (!entry.empty()) {
        std::size_t length = 1;
        std::string_view replacement = entry.substr(0, 1);
        for (const auto& [found, escape] : kEscapes)
            if (entry.starts_with(found)) {
                length = found.size();
                replacement = escape;
                break;
            }
        line += replacement;
        entry.remove_prefix(length);
    }
    return line;
}

} // namespace cocoa::detail
