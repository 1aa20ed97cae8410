#pragma once

// The framework's Collection: values in order, counted from 1, each optionally under a String key
// that ignores letter case.

#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/Variant.h"

#include <cstdint>
#include <vector>

namespace rendo {

class Collection : public Object {
public:
    // Appends the value; a key already in the collection raises InvalidArgumentException.
    void Add(Variant value, const String& key = String());
    std::int64_t Count() const { return static_cast<std::int64_t>(m_entries.size()); }
    // OutOfBoundsException outside 1..Count.
    const Variant& Item(std::int64_t index) const;
    // KeyNotFoundException when no value has the key.
    const Variant& Item(const String& key) const;
    void Remove(std::int64_t index);
    void Remove(const String& key);

private:
    struct Entry {
        Variant value;
        String key; // empty: added without a key
    };
    std::size_t checkedIndex(std::int64_t index) const;
    std::size_t indexOf(const String& key) const;

    std::vector<Entry> m_entries;
};

} // namespace rendo
