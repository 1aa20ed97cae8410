#include "platform/cocoa/foundation/system/detail/PreferenceDomain.h"

#include "platform/cocoa/Foundation.h"
#include "platform/cocoa/foundation/detail/Support.h"
#include "platform/cocoa/foundation/system/AtomicFile.h"
#include "platform/cocoa/foundation/system/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

#include <plist/plist.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace cocoa::detail {

namespace {

// A preferences file larger than this is taken for damaged rather than read into memory.
constexpr qint64 kMaximumPreferencesFileSize = 64 * 1024 * 1024;

PlistNode emptyDictionary() {
    return PlistNode(plist_new_dict());
}

// Compared by their binary encoding, which is exact for every kind of value (a real's bits, a
// date's seconds) and for containers, whose entries libplist compares only by address.
bool sameValue(plist_t stored, plist_t value) {
    if (!stored || !value)
        return stored == value;
    return serializePlist(stored, NSPropertyListBinaryFormat_v1_0) ==
           serializePlist(value, NSPropertyListBinaryFormat_v1_0);
}

} // namespace

PreferenceDomain::PreferenceDomain(QString file)
    : m_file(std::move(file))
    , m_values(emptyDictionary()) {
    PlistNode disk;
    DiskState state = readDisk(disk);
    m_fileExisted = state != DiskState::Missing;
    if (state == DiskState::Read)
        m_values = std::move(disk);
}

PreferenceDomain::DiskState PreferenceDomain::readDisk(PlistNode& values) const {
    RegularFile file = readRegularFile(m_file, kMaximumPreferencesFileSize);
    if (file.error == ENOENT) {
        m_damageReported = false;
        return DiskState::Missing;
    }
    std::string reason = "the file is larger than a preferences file can be";
    std::optional<ParsedPlist> parsed;
    if (file.error == 0)
        parsed = parsePlist(file.bytes, reason);
    if (parsed && plist_get_node_type(parsed->root.get()) == PLIST_DICT) {
        values = std::move(parsed->root);
        m_damageReported = false;
        return DiskState::Read;
    }
    // Only a file whose bytes were read and found wanting is damaged; anything else (a folder, a
    // FIFO, a device, a file we may not read) is left alone, and nothing is written over it.
    bool damaged = file.error == 0 || file.error == EFBIG;
    if (!std::exchange(m_damageReported, true)) {
        if (damaged)
            qWarning("NSUserDefaults %s is no property list holding a dictionary (%s); it is left as it is",
                     qPrintable(m_file), parsed ? "it holds another value" : reason.c_str());
        else
            qWarning("NSUserDefaults %s cannot be read (%s); it is left as it is and changes wait",
                     qPrintable(m_file), std::strerror(file.error));
    }
    return damaged ? DiskState::Damaged : DiskState::Unreadable;
}

id PreferenceDomain::object(const std::string& key) const {
    std::lock_guard guard(m_lock);
    plist_t node = plist_dict_get_item(m_values.get(), key.c_str());
    std::string reason;
    return node ? objectFromNode(node, NSPropertyListImmutable, reason) : nil;
}

id PreferenceDomain::dictionary() const {
    std::lock_guard guard(m_lock);
    if (plist_dict_get_size(m_values.get()) == 0 && !m_fileExisted)
        return nil;
    // One value Foundation cannot hold (a keyed-archive UID, text that is not UTF-8) costs only its
    // own key.
    return dictionaryFromNode(
        m_values.get(), NSPropertyListImmutable, [this](std::string_view key, const std::string& reason) {
            if (m_skippedKeysReported.insert(std::string(key)).second)
                qWarning("NSUserDefaults %s: the value of \"%s\" is left out (%s)", qPrintable(m_file),
                         qPrintable(QString::fromUtf8(key)), reason.c_str());
        });
}

void PreferenceDomain::addTo(id values) const {
    if (id mine = dictionary())
        objc::send<void>(values, "addEntriesFromDictionary:"_sel, mine);
}

bool PreferenceDomain::set(const std::string& key, PlistNode value) {
    std::lock_guard guard(m_lock);
    if (sameValue(plist_dict_get_item(m_values.get(), key.c_str()), value.get()))
        return false;
    if (value)
        plist_dict_set_item(m_values.get(), key.c_str(), value.release());
    else
        plist_dict_remove_item(m_values.get(), key.c_str());
    m_changed.insert(key);
    return true;
}

void PreferenceDomain::removeAll() {
    std::lock_guard guard(m_lock);
    m_values = emptyDictionary();
    m_changed.clear();
    m_discardDisk = true;
}

bool PreferenceDomain::hasChanges() const {
    std::lock_guard guard(m_lock);
    return !m_changed.empty() || m_discardDisk;
}

bool PreferenceDomain::synchronize(Folder folder) {
    std::lock_guard guard(m_lock);
    PlistNode disk;
    DiskState state = readDisk(disk);
    PlistNode merged;
    if (m_discardDisk || state == DiskState::Missing)
        merged = emptyDictionary();
    else if (state != DiskState::Read)
        merged = copyNode(m_values.get());
    else
        merged = std::move(disk);
    for (const std::string& key : m_changed) {
        plist_t mine = plist_dict_get_item(m_values.get(), key.c_str());
        if (mine)
            plist_dict_set_item(merged.get(), key.c_str(), plist_copy(mine));
        else
            plist_dict_remove_item(merged.get(), key.c_str());
    }
    m_values = std::move(merged);
    if (m_changed.empty() && !m_discardDisk) {
        m_fileExisted = state != DiskState::Missing;
        return true;
    }
    // Writing would replace what stands there, or go through a link to a device: the changes wait.
    if (state == DiskState::Unreadable)
        return false;
    if (state == DiskState::Damaged)
        setAsideDamaged();
    return writeLocked(folder);
}

void PreferenceDomain::setAsideDamaged() const {
    QString aside = m_file + QStringLiteral(".corrupt");
    QFile::remove(aside);
    if (QFile::rename(m_file, aside))
        qWarning("NSUserDefaults the damaged %s is kept as %s", qPrintable(m_file), qPrintable(aside));
}

bool PreferenceDomain::writeLocked(Folder folder) {
    QString directory = QFileInfo(m_file).absolutePath();
    if (folder == Folder::MustExist && !QFileInfo(directory).isDir())
        return false;
    if (m_discardDisk && plist_dict_get_size(m_values.get()) == 0) {
        if (QFile::exists(m_file) && !QFile::remove(m_file))
            return false;
    } else {
        QDir().mkpath(directory);
        if (const int failure =
                writeFileAtomically(m_file, serializePlist(m_values.get(), NSPropertyListXMLFormat_v1_0),
                                    0600, AtomicFile::ModeFor::EveryFile)) {
            if (!std::exchange(m_writeFailureReported, true))
                qWarning(
                    "NSUserDefaults cannot write %s (%s); the file is left as it was and the changes wait",
                    qPrintable(m_file), std::strerror(failure));
            return false;
        }
    }
    m_changed.clear();
    m_discardDisk = false;
    m_writeFailureReported = false;
    m_fileExisted = QFile::exists(m_file);
    return true;
}

} // namespace cocoa::detail
