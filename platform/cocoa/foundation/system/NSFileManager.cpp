// NSFileManager: files and folders through POSIX calls, with Foundation's NSErrors (FileErrors.h).
//
// Replacing an item swaps the new item into place with one renameat2(RENAME_EXCHANGE) (a plain
// rename(2) where the file system cannot exchange), so a reader sees either the old or the new item,
// never a half-written one. A new item on another file system is first copied next to the original.

#include "platform/cocoa/foundation/system/NSFileManager.h"

#include "platform/cocoa/Foundation.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/detail/Support.h"
#include "platform/cocoa/foundation/system/detail/FileErrors.h"
#include "platform/cocoa/foundation/system/detail/FileURL.h"
#include "platform/cocoa/foundation/system/detail/ResourceValues.h"
#include "platform/cocoa/foundation/system/detail/StandardDirectories.h"
#include "platform/cocoa/foundation/system/detail/SystemRegistration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace cocoa::detail {

namespace {

namespace fs = std::filesystem;

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

QString pathArgument(id path, id self, SEL cmd) {
    requireArgument(path, self, cmd);
    return toQString(path);
}

QString urlArgument(id url, id self, SEL cmd) {
    requireArgument(url, self, cmd);
    QString path = filePathOf(url);
    if (path.isNull())
        raiseInMethod(objc::kInvalidArgumentException, self, cmd,
                      "URL " + toStdString(objc::send<id>(url, "absoluteString"_sel)) + " is not a file URL");
    return path;
}

bool exists(const QString& path) {
    struct stat info {};
    return ::lstat(native(path).constData(), &info) == 0;
}

BOOL fileExists(id, SEL, id path, BOOL* isDirectory) {
    struct stat info {};
    bool found = path && ::stat(native(toQString(path)).constData(), &info) == 0;
    if (isDirectory)
        *isDirectory = found && S_ISDIR(info.st_mode) ? YES : NO;
    return found ? YES : NO;
}

// --- folders ------------------------------------------------------------------------------------

mode_t modeFrom(id attributes) {
    id permissions =
        attributes ? objc::send<id>(attributes, "objectForKey:"_sel, makeNSString("NSFilePosixPermissions"))
                   : nil;
    return permissions ? static_cast<mode_t>(objc::send<NSUInteger>(permissions, "unsignedIntegerValue"_sel))
                       : 0777;
}

// mkdir(2) of the folder, and with `intermediate` of each missing folder above it; errno on failure.
bool makeFolder(const QString& path, bool intermediate, mode_t mode) {
    if (intermediate) {
        QFileInfo item(path);
        if (item.isDir())
            return true;
        QString parent = item.absolutePath();
        if (parent != path && !QFileInfo(parent).isDir() && !makeFolder(parent, true, mode))
            return false;
    }
    return ::mkdir(native(path).constData(), mode) == 0 ||
           (intermediate && errno == EEXIST && QFileInfo(path).isDir());
}

BOOL createDirectory(const QString& path, BOOL intermediate, id attributes, id* error) {
    if (makeFolder(path, intermediate, modeFrom(attributes)))
        return YES;
    return fail(error, fileError(FileAccess::Write, errno, path), NO);
}

id contentsOfDirectory(id self, SEL cmd, id path, id* error) {
    QString folder = pathArgument(path, self, cmd);
    std::error_code failure;
    std::vector<QString> names;
    for (const auto& entry : fs::directory_iterator(native(folder).constData(), failure))
        names.push_back(QFile::decodeName(entry.path().filename().c_str()));
    if (failure)
        return fail(error, fileError(FileAccess::Read, failure.value(), folder), nil);
    std::sort(names.begin(), names.end());
    std::vector<id> items;
    for (const QString& name : names)
        items.push_back(fromQString(name));
    return makeNSArray(items);
}

// --- items --------------------------------------------------------------------------------------

BOOL removeItem(const QString& path, id* error) {
    if (!exists(path))
        return fail(error, fileError(FileAccess::Remove, ENOENT, path), NO);
    std::error_code failure;
    fs::remove_all(native(path).constData(), failure);
    if (failure)
        return fail(error, fileError(FileAccess::Remove, failure.value(), path), NO);
    return YES;
}

// A copy of the item (a folder with everything in it; links as links); errno-style code on failure.
std::error_code copyTree(const QString& from, const QString& to) {
    std::error_code failure;
    fs::copy(native(from).constData(), native(to).constData(),
             fs::copy_options::recursive | fs::copy_options::copy_symlinks, failure);
    return failure;
}

BOOL copyItem(const QString& from, const QString& to, id* error) {
    if (!exists(from))
        return fail(error, fileError(FileAccess::Read, ENOENT, from), NO);
    if (exists(to))
        return fail(error, fileError(FileAccess::Write, EEXIST, to), NO);
    if (std::error_code failure = copyTree(from, to)) {
        std::error_code ignored;
        fs::remove_all(native(to).constData(), ignored);
        return fail(error, fileError(FileAccess::Write, failure.value(), to), NO);
    }
    return YES;
}

// Never over an existing item, as Foundation's move; across file systems by copy and removal.
BOOL moveItem(const QString& from, const QString& to, id* error) {
    if (::renameat2(AT_FDCWD, native(from).constData(), AT_FDCWD, native(to).constData(), RENAME_NOREPLACE) ==
        0)
        return YES;
    int failure = errno;
    if (failure == EXDEV && copyItem(from, to, error))
        return removeItem(from, error);
    if (failure == EXDEV)
        return NO;
    return fail(error, fileError(FileAccess::Write, failure, failure == EEXIST ? to : from), NO);
}

id fileType(mode_t mode) {
    const char* type = S_ISREG(mode)    ? "NSFileTypeRegular"
                       : S_ISDIR(mode)  ? "NSFileTypeDirectory"
                       : S_ISLNK(mode)  ? "NSFileTypeSymbolicLink"
                       : S_ISSOCK(mode) ? "NSFileTypeSocket"
                       : S_ISCHR(mode)  ? "NSFileTypeCharacterSpecial"
                       : S_ISBLK(mode)  ? "NSFileTypeBlockSpecial"
                                        : "NSFileTypeUnknown";
    return makeNSString(type);
}

void put(id dictionary, const char* key, id value) {
    if (value)
        objc::send<void>(dictionary, "setObject:forKey:"_sel, value, makeNSString(key));
}

id dateOf(const QString& path, const char* key) {
    id value = nil;
    resourceValue(path, makeNSString(key), &value, nullptr);
    return value;
}

id attributesOfItem(id self, SEL cmd, id path, id* error) {
    QString item = pathArgument(path, self, cmd);
    struct stat info {};
    if (::lstat(native(item).constData(), &info) != 0)
        return fail(error, fileError(FileAccess::Read, errno, item), nil);
    id attributes = objc::send<id>(requireClass("NSMutableDictionary"), "dictionary"_sel);
    put(attributes, "NSFileType", fileType(info.st_mode));
    put(attributes, "NSFileSize", makeNSNumber(static_cast<unsigned long long>(info.st_size)));
    put(attributes, "NSFileModificationDate", dateOf(item, "NSURLContentModificationDateKey"));
    put(attributes, "NSFileCreationDate", dateOf(item, "NSURLCreationDateKey"));
    put(attributes, "NSFilePosixPermissions", makeNSNumber(static_cast<unsigned long>(info.st_mode & 07777)));
    put(attributes, "NSFileReferenceCount", makeNSNumber(static_cast<unsigned long>(info.st_nlink)));
    put(attributes, "NSFileSystemNumber", makeNSNumber(static_cast<unsigned long>(info.st_dev)));
    put(attributes, "NSFileSystemFileNumber", makeNSNumber(static_cast<unsigned long>(info.st_ino)));
    put(attributes, "NSFileOwnerAccountID", makeNSNumber(static_cast<unsigned long>(info.st_uid)));
    put(attributes, "NSFileGroupOwnerAccountID", makeNSNumber(static_cast<unsigned long>(info.st_gid)));
    if (const passwd* owner = getpwuid(info.st_uid))
        put(attributes, "NSFileOwnerAccountName", makeNSString(owner->pw_name));
    if (const group* owners = getgrgid(info.st_gid))
        put(attributes, "NSFileGroupOwnerAccountName", makeNSString(owners->gr_name));
    put(attributes, "NSFileExtensionHidden", makeNSNumber(false));
    return attributes;
}

// --- standard folders ---------------------------------------------------------------------------

// A private folder beside the item to replace (or in the temporary folder for none).
id replacementDirectory(id appropriate, id* error) {
    QString destination =
        appropriate ? filePathOf(appropriate) : temporaryDirectory() + QStringLiteral("/item");
    if (destination.isNull())
        return fail(error,
                    cocoaFileError(NSFileReadUnsupportedSchemeError,
                                   toQString(objc::send<id>(appropriate, "absoluteString"_sel))),
                    nil);
    QString folder = makeReplacementDirectory(destination);
    if (folder.isNull())
        return fail(error, fileError(FileAccess::Write, errno, QFileInfo(destination).absolutePath()), nil);
    return makeFileURL(folder, true);
}

id urlForDirectory(id, SEL, NSUInteger directory, NSUInteger domain, id appropriate, BOOL create, id* error) {
    if (directory == NSItemReplacementDirectory)
        return replacementDirectory(appropriate, error);
    QString path =
        domain == NSUserDomainMask ? userDirectory(static_cast<NSSearchPathDirectory>(directory)) : QString();
    if (path.isNull())
        return fail(error,
                    cocoaFileError(NSFeatureUnsupportedError, QStringLiteral("directory %1").arg(directory)),
                    nil);
    if (create && !makeFolder(path, true, 0700))
        return fail(error, fileError(FileAccess::Write, errno, path), nil);
    return makeFileURL(path, true);
}

id urlsForDirectory(id, SEL, NSUInteger directory, NSUInteger domains) {
    QString path = (domains & NSUserDomainMask) && directory != NSItemReplacementDirectory
                       ? userDirectory(static_cast<NSSearchPathDirectory>(directory))
                       : QString();
    return path.isNull() ? makeNSArray({}) : makeNSArray({ makeFileURL(path, true) });
}

// --- replacing ----------------------------------------------------------------------------------

// The original's mode bits and user attributes (Finder tags) carry over to the item replacing it.
void carryMetadata(const QString& original, const QString& replacement) {
    struct stat info {};
    if (::lstat(native(original).constData(), &info) != 0 || S_ISLNK(info.st_mode))
        return;
    ::chmod(native(replacement).constData(), info.st_mode & 07777);
    char names[4096];
    ssize_t length = ::llistxattr(native(original).constData(), names, sizeof names);
    for (ssize_t at = 0; at < length; at += static_cast<ssize_t>(std::strlen(names + at)) + 1) {
        if (std::strncmp(names + at, "user.", 5) != 0)
            continue;
        char value[4096];
        ssize_t size = ::lgetxattr(native(original).constData(), names + at, value, sizeof value);
        if (size >= 0)
            ::lsetxattr(native(replacement).constData(), names + at, value, static_cast<size_t>(size),
                        XATTR_CREATE);
    }
}

// Puts `replacement` at `original`; the old item ends up at `replacement`'s path. errno on failure.
bool swapIn(const QString& original, const QString& replacement) {
    QByteArray from = native(replacement);
    QByteArray to = native(original);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // No exchange on this file system: keep the old item aside by a hard link, then rename over it.
    QByteArray aside = native(replacement + QStringLiteral(".old"));
    if (::link(to.constData(), aside.constData()) != 0)
        return false;
    if (::rename(from.constData(), to.constData()) != 0) {
        ::unlink(aside.constData());
        return false;
    }
    return ::rename(aside.constData(), from.constData()) == 0;
}

// The new item moved into `folder`, a private folder made next to the original, when it lies on
// another file system; otherwise the new item as it is.
QString stagedBeside(const QString& original, const QString& replacement, QString& folder, id* error) {
    struct stat from {};
    struct stat to {};
    if (::stat(native(replacement).constData(), &from) != 0 ||
        ::stat(native(QFileInfo(original).absolutePath()).constData(), &to) != 0 || from.st_dev == to.st_dev)
        return replacement;
    folder = makeReplacementDirectory(original);
    if (folder.isNull())
        return fail(error, fileError(FileAccess::Write, errno, original), QString());
    QString staged = folder + u'/' + QFileInfo(replacement).fileName();
    if (!copyItem(replacement, staged, error) || !removeItem(replacement, error))
        return QString();
    return staged;
}

// Puts `replacement` (already on the original's file system) at `original`; what it replaced is
// removed, or kept under `backupName` when asked.
BOOL swapInPlace(id originalURL, const QString& original, const QString& replacement, id backupName,
                 NSUInteger options, id* result, id* error) {
    bool hadOriginal = exists(original);
    if (hadOriginal && !(options & NSFileManagerItemReplacementUsingNewMetadataOnly))
        carryMetadata(original, replacement);
    bool moved = hadOriginal ? swapIn(original, replacement)
                             : ::rename(native(replacement).constData(), native(original).constData()) == 0;
    if (!moved)
        return fail(error, fileError(FileAccess::Write, errno, original), NO);
    if (hadOriginal && backupName && (options & NSFileManagerItemReplacementWithoutDeletingBackupItem))
        moveItem(replacement, QFileInfo(original).absolutePath() + u'/' + toQString(backupName), nullptr);
    else if (hadOriginal)
        removeItem(replacement, nullptr);
    if (result)
        *result = originalURL;
    return YES;
}

// A staging folder never outlives the replacement, whether it succeeded or not.
BOOL replaceItem(id self, SEL cmd, id originalURL, id newURL, id backupName, NSUInteger options, id* result,
                 id* error) {
    QString original = urlArgument(originalURL, self, cmd);
    QString replacement = urlArgument(newURL, self, cmd);
    if (!exists(replacement))
        return fail(error, fileError(FileAccess::Write, ENOENT, replacement), NO);
    QString stagingFolder;
    replacement = stagedBeside(original, replacement, stagingFolder, error);
    BOOL replaced = !replacement.isNull() &&
                    swapInPlace(originalURL, original, replacement, backupName, options, result, error);
    if (!stagingFolder.isNull())
        removeItem(stagingFolder, nullptr);
    return replaced;
}

id defaultManager(id cls, SEL) {
    static id shared = objc::send<id>(cls, "new"_sel);
    return shared;
}

void addItemMethods(objc::ClassBuilder& builder) {
    builder
        .method("removeItemAtPath:error:",
                [](id self, SEL cmd, id path, id* error) {
                    return removeItem(pathArgument(path, self, cmd), error);
                })
        .method("removeItemAtURL:error:",
                [](id self, SEL cmd, id url, id* error) {
                    return removeItem(urlArgument(url, self, cmd), error);
                })
        .method("moveItemAtPath:toPath:error:",
                [](id self, SEL cmd, id from, id to, id* error) {
                    return moveItem(pathArgument(from, self, cmd), pathArgument(to, self, cmd), error);
                })
        .method("moveItemAtURL:toURL:error:",
                [](id self, SEL cmd, id from, id to, id* error) {
                    return moveItem(urlArgument(from, self, cmd), urlArgument(to, self, cmd), error);
                })
        .method("copyItemAtPath:toPath:error:",
                [](id self, SEL cmd, id from, id to, id* error) {
                    return copyItem(pathArgument(from, self, cmd), pathArgument(to, self, cmd), error);
                })
        .method("copyItemAtURL:toURL:error:",
                [](id self, SEL cmd, id from, id to, id* error) {
                    return copyItem(urlArgument(from, self, cmd), urlArgument(to, self, cmd), error);
                })
        .method("replaceItemAtURL:withItemAtURL:backupItemName:options:resultingItemURL:error:",
                &replaceItem);
}

} // namespace

void registerFileManager() {
    objc::ClassBuilder builder("NSFileManager", "NSObject");
    builder.classMethod("defaultManager", &defaultManager)
        .method("fileExistsAtPath:",
                [](id self, SEL cmd, id path) { return fileExists(self, cmd, path, nullptr); })
        .method("fileExistsAtPath:isDirectory:", &fileExists)
        .method("createDirectoryAtPath:withIntermediateDirectories:attributes:error:",
                [](id self, SEL cmd, id path, BOOL intermediate, id attributes, id* error) {
                    return createDirectory(pathArgument(path, self, cmd), intermediate, attributes, error);
                })
        .method("createDirectoryAtURL:withIntermediateDirectories:attributes:error:",
                [](id self, SEL cmd, id url, BOOL intermediate, id attributes, id* error) {
                    return createDirectory(urlArgument(url, self, cmd), intermediate, attributes, error);
                })
        .method("contentsOfDirectoryAtPath:error:", &contentsOfDirectory)
        .method("attributesOfItemAtPath:error:", &attributesOfItem)
        .method("URLForDirectory:inDomain:appropriateForURL:create:error:", &urlForDirectory)
        .method("URLsForDirectory:inDomains:", &urlsForDirectory)
        .method("temporaryDirectory", [](id, SEL) { return makeFileURL(temporaryDirectory(), true); })
        .method("homeDirectoryForCurrentUser", [](id, SEL) { return makeFileURL(homeDirectory(), true); })
        .method("currentDirectoryPath", [](id, SEL) { return fromQString(QDir::currentPath()); })
        .method("displayNameAtPath:", [](id self, SEL cmd, id path) {
            return fromQString(displayName(pathArgument(path, self, cmd)));
        });
    addItemMethods(builder);
    builder.registerClass();
}

} // namespace cocoa::detail
