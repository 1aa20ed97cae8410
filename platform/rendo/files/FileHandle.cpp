#include "platform/rendo/files/FileHandle.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/files/FileOperations.h"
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

namespace {

// Random names collide only when something else keeps making files of the same pattern.
constexpr int kTemporaryAttempts = 100;

// The new file belongs to the old one's owner where the system allows it (only root may give a
// file away); otherwise it is the writer's, and then without the set-id bits meant for the owner.
void takeOverAttributes(int fd, const struct stat& existing) {
    const bool sameOwner = fchown(fd, existing.st_uid, existing.st_gid) == 0;
    fchmod(fd, existing.st_mode & (sameOwner ? 07777 : 0777));
}

// Makes the rename itself durable. A folder that cannot be synced still holds the new file.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    ::close(fd);
}

} // namespace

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
    , m_temporaryPath(std::exchange(other.m_temporaryPath, {}))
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
    const mode_t mode = exists ? existing.st_mode & 0777 : 0666;
    for (int attempt = 1;; ++attempt) {
        std::string temporary = temporaryPathFor(path);
        const int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (fd >= 0) {
            FileHandle handle(fd, path, Access::ReadWrite);
            handle.m_temporaryPath = std::move(temporary);
            handle.m_overwrite = overwrite;
            if (exists)
                takeOverAttributes(fd, existing);
            return handle;
        }
        if (errno != EEXIST || attempt == kTemporaryAttempts)
            raiseFileError(errno, "Cannot create", path);
    }
}

void FileHandle::closeQuietly() noexcept {
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    if (!m_temporaryPath.empty())
        unlink(std::exchange(m_temporaryPath, {}).c_str());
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
    while (!bytes.empty()) {
        const ssize_t count = ::write(m_fd, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            markFailed(errno);
            raiseFileError(errno, "Cannot write", m_path);
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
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
    while (!bytes.empty()) {
        const ssize_t count = pwrite(m_fd, bytes.data(), bytes.size(), offset);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            markFailed(errno);
            raiseFileError(errno, "Cannot write", m_path);
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
        offset += count;
    }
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
    if (!m_temporaryPath.empty())
        return commitReplacement();
    if (::close(std::exchange(m_fd, -1)) != 0)
        raiseFileError(errno, "Cannot close", m_path);
}

void FileHandle::commitReplacement() {
    const auto fail = [this](int error) {
        closeQuietly();
        raiseFileError(error, "Cannot save", m_path);
    };
    if (m_failure != 0)
        fail(m_failure);
    if (fsync(m_fd) != 0 || ::close(std::exchange(m_fd, -1)) != 0)
        fail(errno);
    const int result = m_overwrite ? std::rename(m_temporaryPath.c_str(), m_path.c_str())
                                   : renameWithoutReplacing(m_temporaryPath, m_path);
    if (result != 0)
        fail(errno);
    m_temporaryPath.clear();
    syncFolder(parentPath(m_path));
}

} // namespace rendo::detail
