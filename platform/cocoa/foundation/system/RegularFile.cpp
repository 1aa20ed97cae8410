#include "platform/cocoa/foundation/system/RegularFile.h"

#include "platform/cocoa/foundation/system/FileDescriptor.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace cocoa {

namespace {

int kindError(const struct stat& status) {
    if (S_ISREG(status.st_mode))
        return 0;
    return S_ISDIR(status.st_mode) ? EISDIR : EINVAL;
}

// Reads the opened descriptor `fd`, which it closes.
RegularFile readOpened(int fd, qint64 maximumSize) {
    FileDescriptor file(fd);
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0)
        return { {}, errno };
    if (int error = kindError(status))
        return { {}, error };
    if (status.st_size > maximumSize)
        return { {}, EFBIG };
    // The file may grow while it is read: one byte beyond the size tells that it went too far.
    RegularFile result;
    result.bytes.resize(static_cast<qsizetype>(status.st_size) + 1);
    qsizetype filled = 0;
    for (;;) {
        if (filled == result.bytes.size()) {
            if (filled > maximumSize)
                return { {}, EFBIG };
            result.bytes.resize(std::min<qsizetype>(filled * 2 + 4096, maximumSize + 1));
        }
        ssize_t count = ::read(file.get(), result.bytes.data() + filled,
                               static_cast<size_t>(result.bytes.size() - filled));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return { {}, errno };
        if (count == 0)
            break;
        filled += count;
    }
    result.bytes.truncate(filled);
    return result;
}

constexpr int kReadFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

} // namespace

RegularFile readRegularFile(const QString& path, qint64 maximumSize) {
    if (path.isEmpty())
        return { {}, ENOENT };
    return readOpened(::open(QFile::encodeName(path).constData(), kReadFlags), maximumSize);
}

RegularFile readRegularFileAt(int folder, const QByteArray& name, qint64 maximumSize) {
    if (name.isEmpty())
        return { {}, ENOENT };
    return readOpened(::openat(folder, name.constData(), kReadFlags | O_NOFOLLOW), maximumSize);
}

} // namespace cocoa
