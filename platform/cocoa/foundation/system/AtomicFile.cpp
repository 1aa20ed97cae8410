#include "platform/cocoa/foundation/system/AtomicFile.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace cocoa {

namespace {

// Longest part of the destination's name kept in a temporary name, so that a long name still leaves
// room for the dot and the random suffix within the file system's name limit.
constexpr std::size_t kNameKeptInTemporary = 100;
// Random names collide only when something else keeps making files of the same pattern.
constexpr int kTemporaryNameAttempts = 100;
constexpr std::int64_t kUnlimitedDiskSpace = -1;

std::atomic<std::int64_t> s_diskSpaceForTesting { kUnlimitedDiskSpace };

std::string folderOfSave(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

constexpr std::string_view kTemporaryLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kTemporarySuffixLength = 8;

// A temporary's name up to its random suffix: hidden, the destination's name, and the tag.
std::string temporaryPrefixFor(const std::string& path, std::string_view tag) {
    std::string prefix = "." + path.substr(path.rfind('/') + 1).substr(0, kNameKeptInTemporary) + ".";
    return tag.empty() ? prefix : prefix.append(tag) + ".";
}

// The bytes of `wanted` that the simulated disk still takes; all of them when none is simulated.
std::size_t simulatedRoomFor(std::size_t wanted) {
    std::int64_t left = s_diskSpaceForTesting.load();
    while (left != kUnlimitedDiskSpace) {
        const auto taken = std::min<std::int64_t>(left, static_cast<std::int64_t>(wanted));
        if (s_diskSpaceForTesting.compare_exchange_weak(left, left - taken))
            return static_cast<std::size_t>(taken);
    }
    return wanted;
}

// The new file belongs to the old one's owner where the system allows it (only root may give a
// file away); otherwise it is the writer's, and then without the set-id bits meant for the owner.
void takeOverOwnerAndMode(int fd, const struct stat& existing) {
    const bool sameOwner = fchown(fd, existing.st_uid, existing.st_gid) == 0;
    fchmod(fd, existing.st_mode & (sameOwner ? 07777 : 0777));
}

} // namespace

AtomicFile::AtomicFile(AtomicFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1))
    , m_destination(std::move(other.m_destination))
    , m_temporary(std::exchange(other.m_temporary, {})) {}

AtomicFile::~AtomicFile() {
    discard();
}

int AtomicFile::open(const std::string& destination, mode_t mode, ModeFor modeFor) {
    discard();
    struct stat existing {};
    const bool exists = ::stat(destination.c_str(), &existing) == 0;
    for (int attempt = 1;; ++attempt) {
        std::string temporary = temporaryPathBeside(destination);
        const int fd = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                              exists ? existing.st_mode & 0777 : mode);
        if (fd >= 0) {
            m_fd = fd;
            m_destination = destination;
            m_temporary = std::move(temporary);
            if (exists)
                takeOverOwnerAndMode(fd, existing);
            if (modeFor == ModeFor::EveryFile)
                fchmod(fd, mode);
            return 0;
        }
        if (errno != EEXIST || attempt == kTemporaryNameAttempts)
            return errno;
    }
}

int AtomicFile::commit(Replace replace) {
    if (m_fd < 0)
        return EBADF;
    int failure = fsync(m_fd) == 0 ? 0 : errno;
    if (::close(std::exchange(m_fd, -1)) != 0 && failure == 0)
        failure = errno;
    if (failure == 0) {
        const int renamed = replace == Replace::Overwrite
                                ? std::rename(m_temporary.c_str(), m_destination.c_str())
                                : renameWithoutReplacing(m_temporary, m_destination);
        failure = renamed == 0 ? 0 : errno;
    }
    if (failure != 0) {
        discard();
        return failure;
    }
    m_temporary.clear();
    syncFolder(folderOfSave(m_destination));
    return 0;
}

void AtomicFile::discard() noexcept {
    if (m_fd >= 0)
        ::close(std::exchange(m_fd, -1));
    if (!m_temporary.empty())
        ::unlink(std::exchange(m_temporary, {}).c_str());
}

int writeFileAtomically(const std::string& destination, std::string_view bytes, mode_t mode,
                        AtomicFile::ModeFor modeFor) {
    const std::string path = savedPlaceOf(destination);
    AtomicFile file;
    if (const int failure = file.open(path, mode, modeFor))
        return failure;
    if (const int failure = writeAll(file.descriptor(), bytes))
        return failure;
    return file.commit();
}

int writeFileAtomically(const QString& destination, const QByteArray& bytes, mode_t mode,
                        AtomicFile::ModeFor modeFor) {
    return writeFileAtomically(QFile::encodeName(destination).toStdString(),
                               std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
                               mode, modeFor);
}

int writeAll(int fd, std::string_view bytes, std::optional<std::int64_t> offset) {
    while (!bytes.empty()) {
        const std::size_t room = simulatedRoomFor(bytes.size());
        if (room == 0)
            return ENOSPC;
        const ssize_t count = offset ? pwrite(fd, bytes.data(), room, static_cast<off_t>(*offset))
                                     : ::write(fd, bytes.data(), room);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return errno;
        if (count == 0)
            return ENOSPC;
        bytes.remove_prefix(static_cast<std::size_t>(count));
        if (offset)
            *offset += count;
    }
    return 0;
}

int renameWithoutReplacing(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    // Some file systems cannot rename without replacing; a hard link refuses an existing name too.
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    struct stat info {};
    if (lstat(from.c_str(), &info) != 0 || S_ISDIR(info.st_mode) || link(from.c_str(), to.c_str()) != 0)
        return -1;
    unlink(from.c_str());
    return 0;
}

std::string temporaryPathBeside(const std::string& path, std::string_view tag) {
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, kTemporaryLetters.size() - 1);
    std::string suffix(kTemporarySuffixLength, ' ');
    for (char& letter : suffix)
        letter = kTemporaryLetters[pick(device)];
    const std::string folder = folderOfSave(path);
    return (folder == "/" ? "" : folder) + "/" + temporaryPrefixFor(path, tag) + suffix;
}

bool isTemporaryNameFor(const std::string& path, std::string_view name, std::string_view tag) {
    const std::string prefix = temporaryPrefixFor(path, tag);
    return name.size() == prefix.size() + kTemporarySuffixLength && name.starts_with(prefix) &&
           name.find_first_not_of(kTemporaryLetters, prefix.size()) == std::string_view::npos;
}

std::string savedPlaceOf(const std::string& destination) {
    char* original = realpath(destination.c_str(), nullptr);
    const std::string path = original ? original : destination;
    std::free(original);
    return path;
}

void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    ::close(fd);
}

void setDiskSpaceForTesting(std::optional<std::int64_t> bytes) {
    s_diskSpaceForTesting = bytes.value_or(kUnlimitedDiskSpace);
}

} // namespace cocoa
