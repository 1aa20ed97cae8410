#include "platform/rendo/core/Collection.h"

#include "platform/rendo/core/Exceptions.h"

#include <algorithm>
#include <string>

namespace rendo {

void Collection::Add(Variant value, const String& key) {
    if (!key.IsEmpty() &&
        std::ranges::any_of(m_entries, [&](const Entry& entry) { return entry.key == key; }))
        throw InvalidArgumentException("Collection: the key \"" + key + "\" is already in use.");
    m_entries.push_back({ std::move(value), key });
}

std::size_t Collection::checkedIndex(std::int64_t index) const {
    if (index < 1 || index > Count())
        throw OutOfBoundsException("Collection: the index " + std::to_string(index) + " is outside 1.." +
                                   std::to_string(Count()) + ".");
    return static_cast<std::size_t>(index - 1);
}

std::size_t Collection::indexOf(const String& key) const {
    const auto found = std::ranges::find_if(
        m_entries, [&](const Entry& entry) { return !entry.key.IsEmpty() && entry.key == key; });
    if (found == m_entries.end())
        throw KeyNotFoundException("Collection: no item has the key \"" + key + "\".");
    return static_cast<std::size_t>(found - m_entries.begin());
}

const Variant& Collection::Item(std::int64_t index) const {
    return m_entries[checkedIndex(index)].value;
}

const Variant& Collection::Item(const String& key) const {
    return m_entries[indexOf(key)].value;
}

void Collection::Remove(std::int64_t index) {
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(checkedIndex(index)));
}

void Collection::Remove(const String& key) {
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(indexOf(key)));
}

} // namespace rendo
