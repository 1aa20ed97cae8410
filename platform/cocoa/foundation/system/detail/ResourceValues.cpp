#include "platform/cocoa/foundation/system/detail/ResourceValues.h"

#include "platform/cocoa/Foundation.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/detail/DataStorage.h"
#include "platform/cocoa/foundation/detail/Support.h"
#include "platform/cocoa/foundation/system/detail/FileErrors.h"
#include "platform/cocoa/foundation/system/detail/FileURL.h"
#include "platform/cocoa/foundation/system/detail/Volume.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <linux/fs.h>
#include <optional>
#include <string_view>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace cocoa::detail {

namespace {

constexpr const char* kTagsAttribute = "user.xdg.tags";

// What one request knows of the item; the volume is looked up only when a key needs it, and only
// the parts of it the keys asked need.
class FileFacts {
public:
    FileFacts(QString path, const struct stat& info)
        : m_path(std::move(path))
        , m_native(QFile::encodeName(m_path))
        , m_info(info) {}

    const QString& path() const { return m_path; }
    const char* native() const { return m_native.constData(); }
    const struct stat& info() const { return m_info; }
    bool isDirectory() const { return S_ISDIR(m_info.st_mode); }
    const Volume* volume(unsigned parts) {
        if (!m_volume)
            m_volume = volumeOf(m_path, parts);
        else if (*m_volume)
            readVolumeParts(**m_volume, parts);
        return *m_volume ? &**m_volume : nullptr;
    }

private:
    QString m_path;
    QByteArray m_native;
    struct stat m_info;
    std::optional<std::optional<Volume>> m_volume;
};

using Getter = id (*)(FileFacts&);

id boolean(bool value) {
    return makeNSNumber(value);
}

id date(const timespec& time) {
    return objc::send<id>(requireClass("NSDate"), "dateWithTimeIntervalSince1970:"_sel,
                          static_cast<double>(time.tv_sec) + time.tv_nsec / 1e9);
}

id size(unsigned long long bytes) {
    return makeNSNumber(bytes);
}

bool canAccess(FileFacts& facts, int mode) {
    return ::faccessat(AT_FDCWD, facts.native(), mode, AT_EACCESS) == 0;
}

id creationDate(FileFacts& facts) {
    struct statx extended {};
    if (::statx(AT_FDCWD, facts.native(), AT_SYMLINK_NOFOLLOW, STATX_BTIME, &extended) == 0 &&
        (extended.stx_mask & STATX_BTIME))
        return date(timespec { extended.stx_btime.tv_sec, extended.stx_btime.tv_nsec });
    return date(facts.info().st_mtim);
}

// chattr +i, which only the administrator can set or clear.
id isSystemImmutable(FileFacts& facts) {
    if (!S_ISREG(facts.info().st_mode) && !facts.isDirectory())
        return boolean(false);
    int descriptor = ::open(facts.native(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    int flags = 0;
    bool immutable =
        descriptor >= 0 && ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0 && (flags & FS_IMMUTABLE_FL);
    if (descriptor >= 0)
        ::close(descriptor);
    return boolean(immutable);
}

id tagNames(FileFacts& facts) {
    char buffer[4096];
    ssize_t length = ::lgetxattr(facts.native(), kTagsAttribute, buffer, sizeof buffer);
    if (length <= 0)
        return nil;
    std::vector<id> names;
    for (const QString& name : QString::fromUtf8(buffer, length).split(u',', Qt::SkipEmptyParts))
        names.push_back(fromQString(name));
    return makeNSArray(names);
}

// The desktop's file managers hide a dot file and every name listed, one a line, in its folder's
// ".hidden" file. A list larger than any a person keeps is not read.
bool isHidden(FileFacts& facts) {
    constexpr qint64 kMaximumHiddenListBytes = 1 << 20;
    const QFileInfo file(facts.path());
    if (file.fileName().startsWith(u'.'))
        return true;
    QFile list(file.absolutePath() + QStringLiteral("/.hidden"));
    if (list.size() > kMaximumHiddenListBytes || !list.open(QIODevice::ReadOnly))
        return false;
    const QStringList names = QString::fromUtf8(list.readAll()).split(u'\n');
    return names.contains(file.fileName());
}

// The freedesktop attribute that tells backup programs to leave the item out.
bool isExcludedFromBackup(FileFacts& facts) {
    char value[8];
    const ssize_t length = ::lgetxattr(facts.native(), "user.xdg.robots.backup", value, sizeof value);
    return length >= 0 && std::string_view(value, std::size_t(length)) == "false";
}

id fileResourceType(FileFacts& facts) {
    mode_t mode = facts.info().st_mode;
    const char* type = S_ISREG(mode)    ? "NSURLFileResourceTypeRegular"
                       : S_ISDIR(mode)  ? "NSURLFileResourceTypeDirectory"
                       : S_ISLNK(mode)  ? "NSURLFileResourceTypeSymbolicLink"
                       : S_ISFIFO(mode) ? "NSURLFileResourceTypeNamedPipe"
                       : S_ISCHR(mode)  ? "NSURLFileResourceTypeCharacterSpecial"
                       : S_ISBLK(mode)  ? "NSURLFileResourceTypeBlockSpecial"
                       : S_ISSOCK(mode) ? "NSURLFileResourceTypeSocket"
                                        : "NSURLFileResourceTypeUnknown";
    return makeNSString(type);
}

id parentDirectory(FileFacts& facts) {
    if (facts.path() == u"/")
        return nil;
    return makeFileURL(QFileInfo(facts.path()).absolutePath(), true);
}

bool isPackage(FileFacts& facts) {
    static const QStringList extensions { QStringLiteral("app"),       QStringLiteral("bundle"),
                                          QStringLiteral("framework"), QStringLiteral("plugin"),
                                          QStringLiteral("rtfd"),      QStringLiteral("pkg") };
    return facts.isDirectory() && extensions.contains(QFileInfo(facts.path()).suffix(), Qt::CaseInsensitive);
}

id name(FileFacts& facts) {
    if (const Volume* volume = facts.path() == u"/" ? facts.volume(kVolumeNames) : nullptr)
        return fromQString(volume->name());
    return fromQString(QFileInfo(facts.path()).fileName());
}

id sizeOfFile(FileFacts& facts) {
    return facts.isDirectory() ? nil : size(static_cast<unsigned long long>(facts.info().st_size));
}

id allocatedSize(FileFacts& facts) {
    return facts.isDirectory() ? nil : size(static_cast<unsigned long long>(facts.info().st_blocks) * 512);
}

bool isMountPoint(FileFacts& facts) {
    const Volume* volume = facts.volume(0);
    return volume && QFileInfo(facts.path()).canonicalFilePath() == volume->mountPoint;
}

// A volume fact from its mount and the `Parts` named, or no value when the mount table could not be
// read.
template <unsigned Parts, auto Fact> id volumeValue(FileFacts& facts) {
    const Volume* volume = facts.volume(Parts);
    return volume ? Fact(*volume) : nil;
}

// A fact of the file system's type, from the mount alone.
template <bool (Volume::*Test)() const> id volumeTest(FileFacts& facts) {
    const Volume* volume = facts.volume(0);
    return volume ? boolean((volume->*Test)()) : nil;
}

struct ResourceKey {
    const char* name;
    Getter get;
};

// clang-format off
const ResourceKey kFileKeys[] = {
    { "NSURLNameKey", &name },
    { "NSURLLocalizedNameKey", [](FileFacts& f) { return fromQString(displayName(f.path())); } },
    { "NSURLPathKey", [](FileFacts& f) { return fromQString(f.path()); } },
    { "NSURLCanonicalPathKey", [](FileFacts& f) { QString p = QFileInfo(f.path()).canonicalFilePath(); return p.isEmpty() ? nil : fromQString(p); } },
    { "NSURLParentDirectoryURLKey", &parentDirectory },
    { "NSURLFileResourceTypeKey", &fileResourceType },
    { "NSURLIsRegularFileKey", [](FileFacts& f) { return boolean(S_ISREG(f.info().st_mode)); } },
    { "NSURLIsDirectoryKey", [](FileFacts& f) { return boolean(f.isDirectory()); } },
    { "NSURLIsSymbolicLinkKey", [](FileFacts& f) { return boolean(S_ISLNK(f.info().st_mode)); } },
    { "NSURLIsAliasFileKey", [](FileFacts& f) { return boolean(S_ISLNK(f.info().st_mode)); } },
    { "NSURLIsPackageKey", [](FileFacts& f) { return boolean(isPackage(f)); } },
    { "NSURLIsApplicationKey", [](FileFacts& f) { return boolean(f.isDirectory() && f.path().endsWith(QStringLiteral(".app"), Qt::CaseInsensitive)); } },
    { "NSURLIsVolumeKey", [](FileFacts& f) { return boolean(isMountPoint(f)); } },
    { "NSURLIsHiddenKey", [](FileFacts& f) { return boolean(isHidden(f)); } },
    { "NSURLIsReadableKey", [](FileFacts& f) { return boolean(canAccess(f, R_OK)); } },
    { "NSURLIsWritableKey", [](FileFacts& f) { return boolean(canAccess(f, W_OK)); } },
    { "NSURLIsExecutableKey", [](FileFacts& f) { return boolean(canAccess(f, X_OK)); } },
    { "NSURLIsSystemImmutableKey", &isSystemImmutable },
    { "NSURLIsUserImmutableKey", [](FileFacts&) { return boolean(false); } },
    { "NSURLIsExcludedFromBackupKey", [](FileFacts& f) { return boolean(isExcludedFromBackup(f)); } },
    { "NSURLIsUbiquitousItemKey", [](FileFacts&) { return boolean(false); } },
    { "NSURLIsPurgeableKey", [](FileFacts&) { return boolean(false); } },
    { "NSURLIsMountTriggerKey", [](FileFacts&) { return boolean(false); } },
    { "NSURLMayHaveExtendedAttributesKey", [](FileFacts& f) { return boolean(::llistxattr(f.native(), nullptr, 0) > 0); } },
    { "NSURLFileSizeKey", &sizeOfFile },
    { "NSURLTotalFileSizeKey", &sizeOfFile },
    { "NSURLFileAllocatedSizeKey", &allocatedSize },
    { "NSURLTotalFileAllocatedSizeKey", &allocatedSize },
    { "NSURLLinkCountKey", [](FileFacts& f) { return makeNSNumber(static_cast<unsigned long long>(f.info().st_nlink)); } },
    { "NSURLContentModificationDateKey", [](FileFacts& f) { return date(f.info().st_mtim); } },
    { "NSURLContentAccessDateKey", [](FileFacts& f) { return date(f.info().st_atim); } },
    { "NSURLAttributeModificationDateKey", [](FileFacts& f) { return date(f.info().st_ctim); } },
    { "NSURLCreationDateKey", &creationDate },
    { "NSURLTagNamesKey", &tagNames },
};

const ResourceKey kVolumeKeys[] = {
    { "NSURLVolumeURLKey", &volumeValue<0, [](const Volume& v) { return makeFileURL(v.mountPoint, true); }> },
    { "NSURLVolumeNameKey", &volumeValue<kVolumeNames, [](const Volume& v) { return fromQString(v.name()); }> },
    { "NSURLVolumeLocalizedNameKey", &volumeValue<kVolumeNames, [](const Volume& v) { return fromQString(v.name()); }> },
    { "NSURLVolumeUUIDStringKey", &volumeValue<kVolumeNames, [](const Volume& v) { return v.uuid.isEmpty() ? nil : fromQString(v.uuid.toUpper()); }> },
    { "NSURLVolumeIdentifierKey", &volumeValue<kVolumeCapacity, [](const Volume& v) { return makeData(v.identifier); }> },
    { "NSURLVolumeLocalizedFormatDescriptionKey", &volumeValue<0, [](const Volume& v) { return fromQString(v.formatDescription()); }> },
    { "NSURLVolumeTotalCapacityKey", &volumeValue<kVolumeCapacity, [](const Volume& v) { return size(v.totalBytes); }> },
    { "NSURLVolumeAvailableCapacityKey", &volumeValue<kVolumeCapacity, [](const Volume& v) { return size(v.availableBytes); }> },
    { "NSURLVolumeAvailableCapacityForImportantUsageKey", &volumeValue<kVolumeCapacity, [](const Volume& v) { return makeNSNumber(static_cast<long long>(v.availableBytes)); }> },
    { "NSURLVolumeMaximumFileSizeKey", &volumeValue<0, [](const Volume& v) { return v.maximumFileSize() ? size(v.maximumFileSize()) : nil; }> },
    { "NSURLVolumeIsReadOnlyKey", &volumeValue<kVolumeCapacity, [](const Volume& v) { return boolean(v.isReadOnly); }> },
    { "NSURLVolumeIsRemovableKey", &volumeValue<kVolumeDevice, [](const Volume& v) { return boolean(v.isRemovable); }> },
    { "NSURLVolumeIsEjectableKey", &volumeValue<kVolumeDevice, [](const Volume& v) { return boolean(v.isRemovable); }> },
    { "NSURLVolumeIsInternalKey", &volumeValue<kVolumeDevice, [](const Volume& v) { return boolean(v.isLocal() && !v.isRemovable); }> },
    { "NSURLVolumeIsRootFileSystemKey", &volumeValue<0, [](const Volume& v) { return boolean(v.mountPoint == u"/"); }> },
    { "NSURLVolumeIsEncryptedKey", &volumeValue<kVolumeDevice, [](const Volume& v) { return boolean(v.isEncrypted); }> },
    { "NSURLVolumeSupportsRenamingKey", &volumeValue<kVolumeCapacity, [](const Volume& v) { return boolean(!v.isReadOnly); }> },
    { "NSURLVolumeIsLocalKey", &volumeTest<&Volume::isLocal> },
    { "NSURLVolumeIsJournalingKey", &volumeTest<&Volume::isJournaling> },
    { "NSURLVolumeSupportsJournalingKey", &volumeTest<&Volume::isJournaling> },
    { "NSURLVolumeSupportsSymbolicLinksKey", &volumeTest<&Volume::supportsLinks> },
    { "NSURLVolumeSupportsHardLinksKey", &volumeTest<&Volume::supportsLinks> },
    { "NSURLVolumeSupportsPersistentIDsKey", &volumeTest<&Volume::supportsLinks> },
    { "NSURLVolumeSupportsCaseSensitiveNamesKey", &volumeTest<&Volume::isCaseSensitive> },
    { "NSURLVolumeSupportsAccessPermissionsKey", &volumeTest<&Volume::supportsPermissions> },
    { "NSURLVolumeSupportsExtendedSecurityKey", &volumeTest<&Volume::supportsAccessControlLists> },
    { "NSURLVolumeIsBrowsableKey", &volumeValue<0, [](const Volume& v) { return boolean(!v.isPseudo()); }> },
    { "NSURLVolumeSupportsCasePreservedNamesKey", &volumeValue<0, [](const Volume&) { return boolean(true); }> },
    { "NSURLVolumeSupportsFileProtectionKey", &volumeValue<0, [](const Volume&) { return boolean(false); }> },
};
// clang-format on

Getter getterFor(std::string_view key) {
    for (const ResourceKey& entry : kFileKeys)
        if (key == entry.name)
            return entry.get;
    for (const ResourceKey& entry : kVolumeKeys)
        if (key == entry.name)
            return entry.get;
    return nullptr;
}

std::optional<FileFacts> examine(const QString& path, id* error) {
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        report(error, fileError(FileAccess::Read, errno, path));
        return std::nullopt;
    }
    return FileFacts(path, info);
}

id valueOf(FileFacts& facts, id key) {
    Getter get = getterFor(toStdString(key));
    return get ? get(facts) : nil;
}

bool setTags(const QString& path, id names, id* error) {
    QByteArray native = QFile::encodeName(path);
    int result = 0;
    if (!names || objc::send<NSUInteger>(names, "count"_sel) == 0) {
        result = ::lremovexattr(native.constData(), kTagsAttribute);
        if (result != 0 && errno == ENODATA)
            result = 0;
    } else {
        QByteArray text =
            toQString(objc::send<id>(names, "componentsJoinedByString:"_sel, makeNSString(","))).toUtf8();
        result = ::lsetxattr(native.constData(), kTagsAttribute, text.constData(), text.size(), 0);
    }
    return result == 0 || fail(error, fileError(FileAccess::Write, errno, path), false);
}

// Sets the modification (index 1) or the access time (index 0), leaving the other.
bool setTime(const QString& path, id date, int index, id* error) {
    if (!date || !isKind(date, requireClass("NSDate")))
        return fail(error, cocoaFileError(NSFeatureUnsupportedError, path), false);
    double seconds = objc::send<double>(date, "timeIntervalSince1970"_sel);
    timespec times[2] = { { 0, UTIME_OMIT }, { 0, UTIME_OMIT } };
    times[index].tv_sec = static_cast<time_t>(std::floor(seconds));
    times[index].tv_nsec = static_cast<long>((seconds - std::floor(seconds)) * 1e9);
    if (::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) != 0)
        return fail(error, fileError(FileAccess::Write, errno, path), false);
    return true;
}

} // namespace

bool resourceValue(const QString& path, id key, id* value, id* error) {
    auto facts = examine(path, error);
    if (!facts)
        return false;
    *value = key ? valueOf(*facts, key) : nil;
    return true;
}

id resourceValues(const QString& path, id keys, id* error) {
    auto facts = examine(path, error);
    if (!facts)
        return nil;
    id values = objc::send<id>(requireClass("NSMutableDictionary"), "dictionary"_sel);
    auto count = objc::send<NSUInteger>(keys, "count"_sel);
    for (NSUInteger i = 0; i < count; ++i) {
        id key = objc::send<id>(keys, "objectAtIndex:"_sel, i);
        if (id value = valueOf(*facts, key))
            objc::send<void>(values, "setObject:forKey:"_sel, value, key);
    }
    return values;
}

bool setResourceValue(const QString& path, id value, id key, id* error) {
    if (!examine(path, error))
        return false;
    std::string name = toStdString(key);
    if (name == "NSURLTagNamesKey")
        return setTags(path, value, error);
    if (name == "NSURLContentModificationDateKey")
        return setTime(path, value, 1, error);
    if (name == "NSURLContentAccessDateKey")
        return setTime(path, value, 0, error);
    return fail(error, cocoaFileError(NSFeatureUnsupportedError, path), false);
}

QString displayName(const QString& path) {
    QFileInfo item(path);
    if (path == u"/")
        return QStringLiteral("/");
    if (item.isDir() && item.suffix().compare(QStringLiteral("app"), Qt::CaseInsensitive) == 0)
        return item.completeBaseName();
    return item.fileName();
}

} // namespace cocoa::detail
