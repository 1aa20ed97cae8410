#include "platform/cocoa/foundation/system/detail/Volume.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sys/statvfs.h>

namespace cocoa::detail {

namespace {

struct Mount {
    QString device; // "major:minor"
    QString mountPoint;
    QString type;
    QString source;
};

// The mount table escapes blanks, tabs, newlines and backslashes as three octal digits.
QString unescapeOctal(const QString& text) {
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 3 < text.size()) {
            bool ok = false;
            int code = text.mid(i + 1, 3).toInt(&ok, 8);
            if (ok) {
                result += QChar(code);
                i += 3;
                continue;
            }
        }
        result += text[i];
    }
    return result;
}

// udev names escape characters as \xHH.
QString unescapeHex(const QString& text) {
    QByteArray bytes;
    QByteArray raw = text.toUtf8();
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\' && i + 3 < raw.size() && raw[i + 1] == 'x') {
            bool ok = false;
            int code = raw.mid(i + 2, 2).toInt(&ok, 16);
            if (ok) {
                bytes += static_cast<char>(code);
                i += 3;
                continue;
            }
        }
        bytes += raw[i];
    }
    return QString::fromUtf8(bytes);
}

std::optional<Mount> parseMountLine(const QString& line) {
    QStringList fields = line.split(u' ');
    qsizetype separator = fields.indexOf(QStringLiteral("-"));
    if (fields.size() < 7 || separator < 6 || separator + 2 >= fields.size())
        return std::nullopt;
    return Mount { fields[2], unescapeOctal(fields[4]), fields[separator + 1],
                   unescapeOctal(fields[separator + 2]) };
}

bool contains(const QString& mountPoint, const QString& path) {
    return mountPoint == u"/" || path == mountPoint || path.startsWith(mountPoint + u'/');
}

// The mount whose mount point is the longest one holding `path`, as df chooses.
std::optional<Mount> mountHolding(const QString& path) {
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    std::optional<Mount> best;
    for (const QByteArray& line : table.readAll().split('\n')) {
        auto mount = parseMountLine(QString::fromUtf8(line));
        if (mount && contains(mount->mountPoint, path) &&
            (!best || mount->mountPoint.size() >= best->mountPoint.size()))
            best = mount;
    }
    return best;
}

// The item's own place with every folder above it resolved, but not a final symbolic link.
QString canonicalPlace(const QString& path) {
    QFileInfo item(path);
    if (!item.isSymLink())
        return item.canonicalFilePath();
    QString folder = QFileInfo(item.absolutePath()).canonicalFilePath();
    return folder == u"/" ? QStringLiteral("/") + item.fileName() : folder + u'/' + item.fileName();
}

// The name a udev folder (/dev/disk/by-label, by-uuid) gives the device.
QString udevName(const QString& folder, const QString& source) {
    QString device = QFileInfo(source).canonicalFilePath();
    if (device.isEmpty())
        return {};
    for (const QFileInfo& entry :
         QDir(folder).entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
        if (entry.canonicalFilePath() == device)
            return unescapeHex(entry.fileName());
    return {};
}

QByteArray readSysFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
}

void readBlockDevice(Volume& volume, const QString& device) {
    QString folder = QStringLiteral("/sys/dev/block/") + device;
    QByteArray removable = readSysFile(folder + QStringLiteral("/removable"));
    if (removable.isEmpty())
        removable = readSysFile(folder + QStringLiteral("/../removable")); // a partition asks its disk
    volume.isRemovable = removable == "1";
    volume.isEncrypted = readSysFile(folder + QStringLiteral("/dm/uuid")).startsWith("CRYPT-");
}

void readCapacity(Volume& volume, const QString& path) {
    struct statvfs info {};
    if (::statvfs(QFile::encodeName(path).constData(), &info) != 0)
        return;
    volume.totalBytes = static_cast<unsigned long long>(info.f_blocks) * info.f_frsize;
    volume.availableBytes = static_cast<unsigned long long>(info.f_bavail) * info.f_frsize;
    volume.isReadOnly = (info.f_flag & ST_RDONLY) != 0;
    unsigned long fsid = info.f_fsid;
    volume.identifier = QByteArray(reinterpret_cast<const char*>(&fsid), sizeof fsid);
}

bool isOneOf(const QString& type, std::initializer_list<const char*> types) {
    for (const char* candidate : types)
        if (type == QLatin1StringView(candidate))
            return true;
    return false;
}

bool isFat(const QString& type) {
    return isOneOf(type, { "vfat", "msdos", "fat", "exfat" });
}

} // namespace

bool Volume::isLocal() const {
    return !isOneOf(type, { "nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "9p", "afs", "ceph",
                            "glusterfs", "fuse.glusterfs", "davfs", "fuse.davfs2", "fuse.rclone" });
}

bool Volume::isPseudo() const {
    return isOneOf(type, { "proc", "sysfs", "devtmpfs", "devpts", "cgroup", "cgroup2", "securityfs",
                           "debugfs", "tracefs", "pstore", "bpf", "configfs", "fusectl", "mqueue",
                           "hugetlbfs", "autofs", "binfmt_misc", "efivarfs" });
}

bool Volume::isCaseSensitive() const {
    return !isFat(type) && !isOneOf(type, { "ntfs", "ntfs3", "fuseblk", "hfsplus", "iso9660", "udf" });
}

bool Volume::supportsLinks() const {
    return !isFat(type);
}

bool Volume::supportsPermissions() const {
    return !isFat(type) && !isOneOf(type, { "ntfs", "ntfs3", "iso9660", "udf" });
}

bool Volume::supportsAccessControlLists() const {
    return isOneOf(type,
                   { "ext2", "ext3", "ext4", "xfs", "btrfs", "jfs", "reiserfs", "f2fs", "zfs", "tmpfs" });
}

bool Volume::isJournaling() const {
    return isOneOf(type, { "ext3", "ext4", "xfs", "jfs", "reiserfs" });
}

unsigned long long Volume::maximumFileSize() const {
    if (isOneOf(type, { "vfat", "msdos", "fat" }))
        return 0xFFFFFFFFull;
    if (isOneOf(type, { "ext4", "ext3" }))
        return 16ull << 40;
    if (isOneOf(type, { "xfs", "btrfs", "exfat", "zfs" }))
        return 0x7FFFFFFFFFFFFFFFull;
    return 0;
}

QString Volume::formatDescription() const {
    static const std::pair<const char*, const char16_t*> names[] = {
        { "ext2", u"Linux ext2" },
        { "ext3", u"Linux ext3 (Journaled)" },
        { "ext4", u"Linux ext4 (Journaled)" },
        { "xfs", u"XFS (Journaled)" },
        { "btrfs", u"Btrfs" },
        { "vfat", u"MS-DOS (FAT)" },
        { "exfat", u"ExFAT" },
        { "ntfs", u"Windows NT File System (NTFS)" },
        { "ntfs3", u"Windows NT File System (NTFS)" },
        { "tmpfs", u"Memory (tmpfs)" },
        { "overlay", u"Overlay" },
        { "nfs", u"NFS" },
        { "nfs4", u"NFS" },
        { "cifs", u"SMB (Windows)" },
    };
    for (const auto& [name, description] : names)
        if (type == QLatin1StringView(name))
            return QString::fromUtf16(description);
    return type;
}

QString Volume::name() const {
    if (!label.isEmpty())
        return label;
    QString last = QFileInfo(mountPoint).fileName();
    return last.isEmpty() ? QFileInfo(source).fileName() : last;
}

std::optional<Volume> volumeOf(const QString& path, unsigned parts) {
    auto mount = mountHolding(canonicalPlace(path));
    if (!mount)
        return std::nullopt;
    Volume volume;
    volume.mountPoint = mount->mountPoint;
    volume.device = mount->device;
    volume.source = mount->source;
    volume.type = mount->type;
    readVolumeParts(volume, parts);
    return volume;
}

void readVolumeParts(Volume& volume, unsigned parts) {
    const unsigned unread = parts & ~volume.partsRead;
    if (unread & kVolumeNames) {
        volume.label = udevName(QStringLiteral("/dev/disk/by-label"), volume.source);
        volume.uuid = udevName(QStringLiteral("/dev/disk/by-uuid"), volume.source);
    }
    if (unread & kVolumeDevice)
        readBlockDevice(volume, volume.device);
    if (unread & kVolumeCapacity)
        readCapacity(volume, volume.mountPoint);
    volume.partsRead |= unread;
}

} // namespace cocoa::detail
