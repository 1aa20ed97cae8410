#include "platform/rendo/files/FileHandle.h"

#include "platform/cocoa/foundation/system/AtomicFile.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/files/FilePaths.h"
#include "platform/rendo/files/FolderItem.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace rendo::detail {

std::string streamPath(const std::shared_ptr<FolderItem>& file, const char* method) {
    if (!file)
        throw NilObjectException(String(method) + " was given a Nil file.");
    return file->NativePath().str();
}

void raiseFileError(int error, std::string_view action, const std::string& path) {
    char buffer[256];
    const char* reason = strerror_r(error, buffer, sizeof buffer);
    throw IOException(String(std::string(action) + " \"" + path + "\": " + reason), error);
}

void logCloseFailure(const std::string& path, const char* reason) noexcept {
    std::fprintf(stderr, "rendo: closing \"%s\" on destruction failed: %s\n", path.c_str(), reason);
}

FileHandle::FileHandle(int fd, std::string path, Access access)
    : m_fd(fd)
    , m_path(std::move(path))
    , m_access(access)
    , m_exceptionsAtOpen(std::uncaught_exceptions()) {}

FileHandle::FileHandle(FileHandle&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
    , m_path(std::move(other.m_path))
    , m_replacement(std::move(other.m_replacement))
    , m_overwrite(other.m_overwrite)
    , m_access(other.m_access)
    , m_failure(other.m_failure)
    , m_exceptionsAtOpen(other.m_exceptionsAtOpen) {}

FileHandle::~FileHandle() {
    closeQuietly();
}

FileHandle FileHandle::open(const std::string& path, Access access) {
    // In the order of Access.
    static constexpr int kFlags[] = { O_RDONLY, O_RDWR, O_WRONLY | O_APPEND | O_CREAT,
                                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW };
    // Non-blocking only while opening, so that a named pipe without a writer cannot hang the caller.
    const int fd = ::open(path.c_str(), kFlags[static_cast<int>(access)] | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd < 0)
        raiseFileError(errno, "Cannot open", path);
    FileHandle handle(fd, path, access);
    struct stat info {};
    if (fstat(fd, &info) != 0)
        raiseFileError(errno, "Cannot open", path);
    if (S_ISDIR(info.st_mode))
        raiseFileError(EISDIR, "Cannot open", path);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return handle;
}

FileHandle FileHandle::replacing(const std::string& destination, bool overwrite) {
    const std::string path = resolvedPath(destination);
    struct stat existing {};
    const bool exists = lstat(path.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT)
        raiseFileError(errno, "Cannot create", path);
    if (exists && S_ISDIR(existing.st_mode))
        raiseFileError(EISDIR, "Cannot create", path);
    if (exists && !overwrite)
        raiseFileError(EEXIST, "Cannot create", path);
    // Renaming over a read-only file would succeed in a writable folder; the file's own protection wins.
    if (exists && faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        raiseFileError(errno, "Cannot create", path);
    auto replacement = std::make_unique<cocoa::AtomicFile>();
    if (const int failure = replacement->open(path, 0666))
        raiseFileError(failure, "Cannot create", path);
    FileHandle handle(replacement->descriptor(), path, Access::ReadWrite);
    handle.m_replacement = std::move(replacement);
    handle.m_overwrite = overwrite;
    return handle;
}

void FileHandle::closeQuietly() noexcept {
    if (m_replacement)
        m_replacement->discard();
    else if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

void FileHandle::checkOpen() const {
    if (m_fd < 0)
        raiseFileError(EBADF, "The stream is closed:", m_path);
}

std::size_t FileHandle::read(char* buffer, std::size_t size) {
    checkOpen();
    for (;;) {
        const ssize_t count = ::read(m_fd, buffer, size);
        if (count >= 0)
            return static_cast<std::size_t>(count);
        if (errno != EINTR)
            raiseFileError(errno, "Cannot read", m_path);
    }
}

void FileHandle::write(std::string_view bytes) {
    checkOpen();
    checkWritten(cocoa::writeAll(m_fd, bytes));
}

void FileHandle::checkWritten(int failure) {
    if (failure == 0)
        return;
    markFailed(failure);
    raiseFileError(failure, "Cannot write", m_path);
}

std::size_t FileHandle::readAt(std::int64_t offset, char* buffer, std::size_t size) {
    checkOpen();
    std::size_t done = 0;
    while (done < size) {
        const ssize_t count = pread(m_fd, buffer + done, size - done, offset + static_cast<off_t>(done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            raiseFileError(errno, "Cannot read", m_path);
        if (count == 0)
            break;
        done += static_cast<std::size_t>(count);
    }
    return done;
}

void FileHandle::writeAt(std::int64_t offset, std::string_view bytes) {
    checkOpen();
    checkWritten(cocoa::writeAll(m_fd, bytes, offset));
}

std::int64_t FileHandle::length() const {
    checkOpen();
    struct stat info {};
    if (fstat(m_fd, &info) != 0)
        raiseFileError(errno, "Cannot read the length of", m_path);
    return info.st_size;
}

void FileHandle::setLength(std::int64_t length) {
    checkOpen();
    if (ftruncate(m_fd, length) != 0) {
        markFailed(errno);
        raiseFileError(errno, "Cannot set the length of", m_path);
    }
}

bool FileHandle::commitsOnDestruction() const {
    return isOpen() && m_failure == 0 && std::uncaught_exceptions() <= m_exceptionsAtOpen;
}

void FileHandle::commit() {
    checkOpen();
    if (m_replacement)
        return commitReplacement();
    if (::close(std::exchange(m_fd, -1)) != 0)
        raiseFileError(errno, "Cannot close", m_path);
}

void FileHandle::commitReplacement() {
    m_fd = -1;
    const int failure = m_failure != 0
                            ? m_failure
                            : m_replacement->commit(m_overwrite ? cocoa::AtomicFile::Replace::Overwrite
                                                                : cocoa::AtomicFile::Replace::KeepExisting);
    if (failure != 0) {
        m_replacement->discard();
        raiseFileError(failure, "Cannot save", m_path);
    }
}

} // namespace rendo::detail
