#pragma once

// One persistent user-defaults domain: a property-list file holding a dictionary, and the values
// this process has read from it or set since.
//
// synchronize() writes the keys changed since the last synchronisation and takes in what other
// processes wrote, in this order:
//
//   file now            | values afterwards                      | written
//   --------------------+----------------------------------------+------------------------------
//   readable            | the file's, with our changed keys over  | when keys changed
//   gone, was there     | only our changed keys (someone deleted  | when keys changed
//     (or removeAll())  |   the domain: the old ones stay gone)   |   (else nothing is recreated)
//   never there         | our changed keys                       | when keys changed
//   damaged             | what we had, with our changed keys     | when keys changed: the damaged
//                       |                                        |   file is kept as "<file>.corrupt"
//   unreadable (no      | what we had, with our changed keys     | never: the changes wait (false)
//     regular file, or  |                                        |   and nothing is moved or replaced
//     not ours to read) |                                        |
//
// Writing is atomic (AtomicFile.h; mode 0600): a failed write, a full disk among
// others, leaves the file as it was and keeps the changes for the next try, and is logged once until
// a write succeeds again.
//
// Thread-safe: every member takes the domain's lock.

#include "platform/cocoa/foundation/system/detail/PropertyList.h"

#include <QString>

#include <mutex>
#include <set>
#include <string>

namespace cocoa::detail {

class PreferenceDomain {
public:
    explicit PreferenceDomain(QString file);

    const QString& file() const { return m_file; }

    // An autoreleased copy of the value (immutable objects); nil when the key is absent.
    id object(const std::string& key) const;
    // The domain as an autoreleased NSDictionary; nil when it has no value and no file.
    id dictionary() const;
    // Merges the domain's values into `values` (an NSMutableDictionary), over what it holds.
    void addTo(id values) const;

    // Null `value` removes the key. A value equal to the one held changes nothing: false, and nothing
    // to write.
    bool set(const std::string& key, PlistNode value);
    // Forgets every value; the file is deleted at the next synchronisation unless keys are set anew.
    void removeAll();
    bool hasChanges() const;

    enum class Folder { Create, MustExist };
    // False when the file could not be written (the changes are kept).
    bool synchronize(Folder folder = Folder::Create);

private:
    enum class DiskState { Missing, Damaged, Unreadable, Read };
    DiskState readDisk(PlistNode& values) const;
    bool writeLocked(Folder folder);
    void setAsideDamaged() const;

    QString m_file;
    mutable std::mutex m_lock;
    PlistNode m_values; // a dictionary node
    std::set<std::string> m_changed;
    bool m_fileExisted = false;                          // at the last read or write
    bool m_discardDisk = false;                          // removeAll() since the last synchronisation
    mutable bool m_damageReported = false;               // one log line per damaged file, not one per read
    bool m_writeFailureReported = false;                 // one log line per run of failed writes
    mutable std::set<std::string> m_skippedKeysReported; // keys whose values objects cannot hold
};

} // namespace cocoa::detail
