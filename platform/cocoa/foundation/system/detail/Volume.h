#pragma once

// The mounted file system an item lies on: the mount table (/proc/self/mountinfo), statvfs, the
// udev names under /dev/disk and the block device's facts under /sys. Read afresh on every call, and
// only the parts asked: a question of one fact (a resource key) need not look through them all.

#include <QByteArray>
#include <QString>

#include <optional>

namespace cocoa::detail {

// The parts of a volume beyond its mount (mount point, source, type and device).
enum VolumePart : unsigned {
    kVolumeNames = 1,    // label and uuid, from the udev folders
    kVolumeDevice = 2,   // removable and encrypted, from the block device under /sys
    kVolumeCapacity = 4, // the byte counts, read-only and the identifier, from statvfs
    kEveryVolumePart = 7,
};

struct Volume {
    QString mountPoint;
    QString device; // "major:minor"
    QString source; // the device or the remote share
    QString type;   // "ext4", "vfat", "nfs4", …
    QString label;  // the file system's label; empty when it has none
    QString uuid;
    bool isReadOnly = false;
    bool isRemovable = false;
    bool isEncrypted = false;
    unsigned long long totalBytes = 0;
    unsigned long long availableBytes = 0;
    QByteArray identifier; // the file system id statvfs reports
    unsigned partsRead = 0;

    bool isLocal() const;
    bool isPseudo() const; // proc, sysfs and the like, which no file browser shows
    bool isCaseSensitive() const;
    bool supportsLinks() const;       // symbolic and hard links
    bool supportsPermissions() const; // owners and mode bits
    bool supportsAccessControlLists() const;
    bool isJournaling() const;
    // 0 when the limit is not known.
    unsigned long long maximumFileSize() const;
    QString formatDescription() const;
    QString name() const;
};

// The volume of `path` (which must exist) with the `parts` asked; nullopt when the mount table cannot
// be read.
std::optional<Volume> volumeOf(const QString& path, unsigned parts = kEveryVolumePart);
// Reads the `parts` of `volume` not read yet.
void readVolumeParts(Volume& volume, unsigned parts);

} // namespace cocoa::detail
