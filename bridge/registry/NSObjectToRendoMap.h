#pragma once

// The registry from an Objective-C object id to the framework object that answers its callbacks,
// held weakly. Callbacks arrive with the native object alone; they find their framework object here
// without keeping it alive.
//
// Entries are (id, WeakRef) pairs in registration order, oldest first; ids compare as 64-bit
// integers and framework objects by identity. An id may have several entries, and an entry whose
// object is gone stays until it is unregistered. Ids are addresses, which the runtime reuses, so a
// look-up answers the oldest *live* entry of the id, never a dead one. `lastItem` caches the entry
// found last: callbacks may read it first (its Left equal to the id and its WeakRef alive) and call
// lookup otherwise, with the same answer. Main thread; searches are linear.

#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/Pair.h"
#include "platform/rendo/core/WeakRef.h"

#include <cstdint>
#include <vector>

namespace bridge {

class NSObjectToRendoMap : public rendo::Object {
public:
    const std::vector<rendo::Ref<rendo::Pair>>& map() const { return m_map; }
    // Nil, or an entry still in map().
    const rendo::Ref<rendo::Pair>& lastItem() const { return m_lastItem; }

    // Appends an entry (the framework's `register`); an id of 0 is logged and not added.
    void registerObject(std::int64_t objectId, const rendo::Ref<rendo::WeakRef>& ref);
    // Removes the newest entry of the id; logs when there is none.
    void unregister(std::int64_t objectId);
    // The WeakRef of the oldest entry of the id whose object is alive; Nil when there is none.
    rendo::Ref<rendo::WeakRef> lookup(std::int64_t objectId);
    // The id of the first entry whose object is `value`; 0 (logged) when there is none.
    std::int64_t reverseLookup(const rendo::Ref<rendo::Object>& value);
    // Removes every entry of ref's object and, on the way, every entry whose object is gone.
    // NilObjectException for a Nil ref once it meets an entry it must compare.
    void unregisterViaWeakRef(const rendo::Ref<rendo::WeakRef>& ref);

private:
    void removeAt(std::size_t index);

    std::vector<rendo::Ref<rendo::Pair>> m_map;
    rendo::Ref<rendo::Pair> m_lastItem;
};

} // namespace bridge
