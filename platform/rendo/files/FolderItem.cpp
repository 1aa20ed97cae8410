#include "platform/rendo/files/FolderItem.h"

#include "platform/cocoa/appkit/services/IconImages.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/Utf8.h"
#include "platform/rendo/files/FileHandle.h"
#include "platform/rendo/files/FileOperations.h"
#include "platform/rendo/files/FilePaths.h"

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <string_view>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace rendo {

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr const char* kHiddenExtensionAttribute = "user.kivo.hidden-extension";

// macOS's folder of document-type icons has no Linux twin: the icon theme's stands for it. Without
// a theme the path stays as it is, a folder that lists nothing.
constexpr std::string_view kCoreTypesResources =
    "/System/Library/CoreServices/CoreTypes.bundle/Contents/Resources";

std::string standingIn(std::string path) {
    if (path != kCoreTypesResources)
        return path;
    std::string folder = cocoa::services::coreTypesResourcesFolder();
    return folder.empty() ? path : folder;
}

std::string pathOf(const String& text, PathModes mode) {
    switch (mode) {
    case PathModes::URL:
        return standingIn(detail::pathFromFileURL(text));
    case PathModes::Native:
        return standingIn(detail::normalPath(text));
    }
    throw InvalidArgumentException("Unknown path mode " + std::to_string(static_cast<int>(mode)) + ".");
}

bool statItem(const std::string& path, struct stat& info) {
    return lstat(path.c_str(), &info) == 0;
}

struct statx statItemOrRaise(const std::string& path, unsigned int fields) {
    struct statx info {};
    if (statx(AT_FDCWD, path.c_str(), AT_SYMLINK_NOFOLLOW, fields, &info) != 0)
        detail::raiseFileError(errno, "Cannot read the attributes of", path);
    return info;
}

double secondsOf(const statx_timestamp& time) {
    return static_cast<double>(time.tv_sec) + time.tv_nsec / 1e9;
}

bool isAccessible(const std::string& path, int mode) {
    return faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
}

} // namespace

template <typename Operation> decltype(auto) FolderItem::recording(Operation&& operation) const {
    m_lastErrorCode = 0;
    try {
        return operation();
    } catch (const IOException& error) {
        m_lastErrorCode = error.ErrorNumber();
        throw;
    }
}

FolderItem::FolderItem(const String& path, PathModes mode, bool resolveAliases)
    : m_path(pathOf(path, mode)) {
    if (resolveAliases)
        m_path = detail::resolvedPath(m_path);
}

FolderItem::FolderItem(const String& path, bool resolveAliases)
    : FolderItem(path, PathModes::Native, resolveAliases) {}

String FolderItem::NativePath() const {
    return String(m_path);
}

String FolderItem::URLPath() const {
    return detail::fileURLFromPath(m_path, IsFolder());
}

String FolderItem::Name() const {
    return String(detail::lastComponent(m_path));
}

void FolderItem::setName(const String& name) {
    if (m_path == "/")
        throw InvalidArgumentException("The root folder cannot be renamed.");
    const std::string target = detail::childPath(detail::parentPath(m_path), name);
    if (target == m_path)
        return;
    recording([&] {
        if (detail::renameWithoutReplacing(m_path, target) != 0)
            detail::raiseFileError(errno, "Cannot rename", m_path);
    });
    m_path = target;
}

String FolderItem::DisplayName() const {
    std::string name = detail::lastComponent(m_path);
    if (const std::size_t length = Extension().bytes().size(); length > 0 && !ExtensionVisible())
        name.resize(name.size() - length - 1);
    std::string display;
    for (std::size_t position = 0; position < name.size();) {
        const char32_t character = utf8::decode(name, position);
        utf8::append(display, utf8::isEscapedByte(character) ? kReplacementCharacter : character);
    }
    return String(display);
}

String FolderItem::Extension() const {
    const std::string name = detail::lastComponent(m_path);
    const auto dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? String() : String(name.substr(dot + 1));
}

bool FolderItem::ExtensionVisible() const {
    return getxattr(m_path.c_str(), kHiddenExtensionAttribute, nullptr, 0) < 0;
}

void FolderItem::setExtensionVisible(bool visible) {
    recording([&] {
        if (!Exists())
            return;
        const int result = visible ? removexattr(m_path.c_str(), kHiddenExtensionAttribute)
                                   : setxattr(m_path.c_str(), kHiddenExtensionAttribute, "1", 1, 0);
        if (result != 0 && !(visible && (errno == ENODATA || errno == ENOTSUP)))
            detail::raiseFileError(errno, "Cannot record whether the extension shows for", m_path);
    });
}

bool FolderItem::Visible() const {
    return !detail::lastComponent(m_path).starts_with('.');
}

bool FolderItem::Exists() const {
    struct stat info {};
    return statItem(m_path, info);
}

bool FolderItem::IsFolder() const {
    struct stat info {};
    return statItem(m_path, info) && S_ISDIR(info.st_mode);
}

bool FolderItem::IsAlias() const {
    struct stat info {};
    return statItem(m_path, info) && S_ISLNK(info.st_mode);
}

bool FolderItem::IsReadable() const {
    return isAccessible(m_path, R_OK);
}

bool FolderItem::IsWriteable() const {
    return isAccessible(m_path, W_OK);
}

std::int64_t FolderItem::Length() const {
    return recording([&] {
        const struct statx info = statItemOrRaise(m_path, STATX_TYPE | STATX_SIZE);
        return S_ISDIR(info.stx_mode) ? std::int64_t { 0 } : static_cast<std::int64_t>(info.stx_size);
    });
}

Ref<DateTime> FolderItem::CreationDateTime() const {
    return recording([&] {
        const struct statx info = statItemOrRaise(m_path, STATX_BTIME | STATX_MTIME | STATX_CTIME);
        const double seconds = (info.stx_mask & STATX_BTIME)
                                   ? secondsOf(info.stx_btime)
                                   : std::min(secondsOf(info.stx_mtime), secondsOf(info.stx_ctime));
        return DateTime::fromSecondsFrom1970(seconds);
    });
}

Ref<DateTime> FolderItem::ModificationDateTime() const {
    return recording([&] {
        return DateTime::fromSecondsFrom1970(secondsOf(statItemOrRaise(m_path, STATX_MTIME).stx_mtime));
    });
}

void FolderItem::setModificationDateTime(const Ref<DateTime>& date) {
    if (!date)
        throw NilObjectException("The modification date is Nil.");
    const double whole = std::floor(date->SecondsFrom1970());
    const timespec times[2] = { { 0, UTIME_OMIT },
                                { static_cast<time_t>(whole),
                                  static_cast<long>((date->SecondsFrom1970() - whole) * 1e9) } };
    recording([&] {
        if (utimensat(AT_FDCWD, m_path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
            detail::raiseFileError(errno, "Cannot set the modification date of", m_path);
    });
}

Ref<FolderItem> FolderItem::Parent() const {
    return m_path == "/" ? nullptr : New<FolderItem>(String(detail::parentPath(m_path)));
}

Ref<FolderItem> FolderItem::Child(const String& name, bool resolveAliases) const {
    return New<FolderItem>(String(detail::childPath(m_path, name)), resolveAliases);
}

std::vector<std::string> FolderItem::entryNames() const {
    if (m_path == kCoreTypesResources)
        return {};
    return recording([&] { return detail::folderEntries(m_path); });
}

std::vector<Ref<FolderItem>> FolderItem::Children(bool resolveAliases) const {
    const std::vector<std::string> names = entryNames();
    std::vector<Ref<FolderItem>> items;
    items.reserve(names.size());
    for (const std::string& name : names)
        items.push_back(Child(String(name), resolveAliases));
    return items;
}

std::int64_t FolderItem::Count() const {
    return static_cast<std::int64_t>(entryNames().size());
}

Ref<FolderItem> FolderItem::ChildAt(std::int64_t index, bool resolveAliases) const {
    const std::vector<std::string> names = entryNames();
    if (index < 0 || index >= static_cast<std::int64_t>(names.size()))
        throw OutOfBoundsException("Item " + std::to_string(index) + " of \"" + m_path +
                                   "\" does not exist; it holds " + std::to_string(names.size()) + ".");
    return Child(String(names[static_cast<std::size_t>(index)]), resolveAliases);
}

Ref<FolderItem> FolderItem::Resolve() const {
    return New<FolderItem>(String(m_path), true);
}

void FolderItem::CreateAsFolder() {
    recording([&] {
        if (mkdir(m_path.c_str(), 0777) == 0)
            return;
        const int error = errno;
        if (error != EEXIST || !IsFolder())
            detail::raiseFileError(error, "Cannot create the folder", m_path);
    });
}

void FolderItem::Delete() {
    recording([&] {
        if (unlink(m_path.c_str()) != 0 && (errno != EISDIR || rmdir(m_path.c_str()) != 0))
            detail::raiseFileError(errno, "Cannot delete", m_path);
    });
}

void FolderItem::DeleteRecursive() {
    recording([&] { detail::removeTree(m_path); });
}

std::string FolderItem::targetIn(const FolderItem& destination) const {
    return destination.IsFolder() ? detail::childPath(destination.m_path, Name()) : destination.m_path;
}

void FolderItem::MoveTo(const Ref<FolderItem>& destination) {
    if (!destination)
        throw NilObjectException("The destination of a move is Nil.");
    const std::string target = targetIn(*destination);
    recording([&] { detail::moveItem(m_path, target); });
    m_path = target;
}

Ref<FolderItem> FolderItem::CopyTo(const Ref<FolderItem>& destination) const {
    if (!destination)
        throw NilObjectException("The destination of a copy is Nil.");
    const std::string target = targetIn(*destination);
    recording([&] { detail::copyTree(m_path, target); });
    return New<FolderItem>(String(target));
}

} // namespace rendo
