#include "platform/cocoa/foundation/system/detail/LogFile.h"

#include "platform/cocoa/foundation/system/AtomicFile.h"

#include <QDateTime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace cocoa::detail {

namespace {

// Without O_NONBLOCK, opening a FIFO for writing waits for a reader.
constexpr int kLogOpenFlags = O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
constexpr mode_t kLogMode = 0600;

// The descriptor of the regular file at `path` (made when nothing is there), or -1.
int openRegularLog(const std::filesystem::path& path, int flags) {
    const int descriptor = ::open(path.c_str(), flags, kLogMode);
    struct stat status {};
    if (descriptor >= 0 && (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

// Whether something other than a regular file is at `path`, a link included.
bool holdsOtherThanAFile(const std::filesystem::path& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode);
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
    if (!std::exchange(m_tried, true)) {
        open();
        holdToLimit();
    }
    if (m_descriptor < 0)
        return;
    const std::string line = QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toStdString() + ' ' +
                             escapedLineBreaks(entry) + '\n';
    if (writeAll(m_descriptor, line) == 0)
        m_size += line.size();
    holdToLimit();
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
    m_size = std::uintmax_t(status.st_size);
}

void LogFile::close() {
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
    m_size = 0;
}

void LogFile::holdToLimit() {
    if (m_descriptor < 0 || m_size <= m_limit)
        return;
    if (::rename(m_path.c_str(), m_asidePath.c_str()) == 0) {
        close();
        open();
    } else if (::ftruncate(m_descriptor, 0) == 0) {
        m_size = 0;
    }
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
