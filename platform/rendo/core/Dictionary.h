#pragma once

// The framework's Dictionary: values under Variant keys, in the order the keys were first added.
// Keys compare as Variants do, so String keys ignore letter case ("Name" and "name" are one key,
// which keeps the spelling it was first added with).

#include "platform/rendo/core/Object.h"
#include "platform/rendo/core/Variant.h"

#include <cstdint>
#include <initializer_list>
#include <unordered_map>
#include <utility>
#include <vector>

namespace rendo {

class Dictionary : public Object {
public:
    Dictionary() = default;
    Dictionary(std::initializer_list<std::pair<Variant, Variant>> entries);

    std::int64_t Count() const { return static_cast<std::int64_t>(m_entries.size()); }
    bool HasKey(const Variant& key) const { return m_index.contains(key); }
    // KeyNotFoundException when the key is absent.
    const Variant& Value(const Variant& key) const;
    void setValue(const Variant& key, Variant value);
    Variant Lookup(const Variant& key, const Variant& fallback) const;
    // KeyNotFoundException when the key is absent.
    void Remove(const Variant& key);
    void RemoveAll();

    // The key at `index`, from 0 in insertion order; OutOfBoundsException outside 0..Count-1.
    const Variant& Key(std::int64_t index) const;
    VariantArray Keys() const;
    VariantArray Values() const;
    // A new dictionary with the same keys and values (objects among them are shared, not copied).
    Ref<Dictionary> Clone() const;

private:
    struct Entry {
        Variant key;
        Variant value;
    };
    // Removing an entry shifts the ones after it, so Remove costs O(Count).
    std::vector<Entry> m_entries;
    std::unordered_map<Variant, std::size_t> m_index;
};

} // namespace rendo
