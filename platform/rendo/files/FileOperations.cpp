#include "platform/rendo/files/FileOperations.h"

#include "platform/rendo/files/FileHandle.h"
#include "platform/rendo/files/FilePaths.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace rendo::detail {

namespace {

constexpr std::size_t kCopyBuffer = 64 * 1024;

struct CloseFolder {
    void operator()(DIR* folder) const { closedir(folder); }
};
using Folder = std::unique_ptr<DIR, CloseFolder>;

std::vector<std::string> readNames(DIR* folder, const std::string& path) {
    std::vector<std::string> names;
    errno = 0;
    while (const dirent* entry = readdir(folder)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
        errno = 0;
    }
    if (errno != 0)
        raiseFileError(errno, "Cannot list", path);
    std::sort(names.begin(), names.end());
    return names;
}

void removeEntry(int parentFd, const std::string& name, const std::string& path);

// Takes over `fd`, an open folder.
void removeContents(int fd, const std::string& path) {
    Folder folder(fdopendir(fd));
    if (!folder) {
        const int error = errno;
        close(fd);
        raiseFileError(error, "Cannot delete", path);
    }
    for (const std::string& name : readNames(folder.get(), path))
        removeEntry(dirfd(folder.get()), name, path + "/" + name);
}

// Works relative to an open parent folder, so that a folder swapped for a link while the removal
// runs is never followed out of the tree.
void removeEntry(int parentFd, const std::string& name, const std::string& path) {
    if (unlinkat(parentFd, name.c_str(), 0) == 0)
        return;
    if (errno != EISDIR)
        raiseFileError(errno, "Cannot delete", path);
    const int fd = openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        raiseFileError(errno, "Cannot delete", path);
    removeContents(fd, path);
    if (unlinkat(parentFd, name.c_str(), AT_REMOVEDIR) != 0)
        raiseFileError(errno, "Cannot delete", path);
}

void copyEntry(const std::string& from, const std::string& to);

void copyLink(const std::string& from, const std::string& to) {
    std::string target(PATH_MAX, '\0');
    const ssize_t length = readlink(from.c_str(), target.data(), target.size());
    if (length < 0)
        raiseFileError(errno, "Cannot copy", from);
    target.resize(static_cast<std::size_t>(length));
    if (symlink(target.c_str(), to.c_str()) != 0)
        raiseFileError(errno, "Cannot copy to", to);
}

// Mode and times of the original. The copy is new and ours, so setting them by path is safe.
void copyAttributes(const std::string& path, const struct stat& info) {
    chmod(path.c_str(), info.st_mode & 07777);
    const timespec times[2] = { info.st_atim, info.st_mtim };
    utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

void copyFile(const std::string& from, const std::string& to, const struct stat& info) {
    FileHandle source = FileHandle::open(from, FileHandle::Access::Read);
    FileHandle target = FileHandle::open(to, FileHandle::Access::CreateNew);
    std::string buffer(kCopyBuffer, '\0');
    while (const std::size_t count = source.read(buffer.data(), buffer.size()))
        target.write(std::string_view(buffer.data(), count));
    target.commit();
    copyAttributes(to, info);
}

void copyFolder(const std::string& from, const std::string& to, const struct stat& info) {
    if (mkdir(to.c_str(), 0700) != 0)
        raiseFileError(errno, "Cannot copy to", to);
    for (const std::string& name : folderEntries(from))
        copyEntry(from + "/" + name, to + "/" + name);
    copyAttributes(to, info);
}

void copyEntry(const std::string& from, const std::string& to) {
    struct stat info {};
    if (lstat(from.c_str(), &info) != 0)
        raiseFileError(errno, "Cannot copy", from);
    if (S_ISLNK(info.st_mode))
        copyLink(from, to);
    else if (S_ISREG(info.st_mode))
        copyFile(from, to, info);
    else if (S_ISDIR(info.st_mode))
        copyFolder(from, to, info);
    else
        raiseFileError(ENOTSUP, "Cannot copy the special file", from);
}

bool isInside(const std::string& path, const std::string& folder) {
    return path.starts_with(folder == "/" ? folder : folder + "/");
}

} // namespace

std::vector<std::string> folderEntries(const std::string& path) {
    Folder folder(opendir(path.c_str()));
    if (!folder)
        raiseFileError(errno, "Cannot list", path);
    return readNames(folder.get(), path);
}

void removeTree(const std::string& path) {
    removeEntry(AT_FDCWD, path, path);
}

void copyTree(const std::string& from, const std::string& to) {
    if (isInside(to, from))
        raiseFileError(EINVAL, "Cannot copy a folder into itself:", from);
    struct stat info {};
    if (lstat(to.c_str(), &info) == 0)
        raiseFileError(EEXIST, "Cannot copy to", to);
    const std::string temporary = cocoa::temporaryPathBeside(to);
    try {
        copyEntry(from, temporary);
        if (renameWithoutReplacing(temporary, to) != 0)
            raiseFileError(errno, "Cannot copy to", to);
    } catch (...) {
        if (lstat(temporary.c_str(), &info) == 0)
            removeTree(temporary);
        throw;
    }
}

void moveItem(const std::string& from, const std::string& to) {
    if (renameWithoutReplacing(from, to) == 0)
        return;
    if (errno != EXDEV)
        raiseFileError(errno, "Cannot move", from);
    copyTree(from, to);
    removeTree(from);
}

} // namespace rendo::detail
