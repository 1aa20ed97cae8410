#include "platform/rendo/core/Dictionary.h"

#include "platform/rendo/core/Exceptions.h"

#include <string>

namespace rendo {

namespace {

[[noreturn]] void raiseMissing(const Variant& key) {
    throw KeyNotFoundException("Dictionary: the key " + Describe(key) + " is not present.");
}

} // namespace

Dictionary::Dictionary(std::initializer_list<std::pair<Variant, Variant>> entries) {
    for (const auto& [key, value] : entries)
        setValue(key, value);
}

const Variant& Dictionary::Value(const Variant& key) const {
    const auto found = m_index.find(key);
    if (found == m_index.end())
        raiseMissing(key);
    return m_entries[found->second].value;
}

void Dictionary::setValue(const Variant& key, Variant value) {
    const auto [found, added] = m_index.try_emplace(key, m_entries.size());
    if (added)
        m_entries.push_back({ key, std::move(value) });
    else
        m_entries[found->second].value = std::move(value);
}

Variant Dictionary::Lookup(const Variant& key, const Variant& fallback) const {
    const auto found = m_index.find(key);
    return found == m_index.end() ? fallback : m_entries[found->second].value;
}

void Dictionary::Remove(const Variant& key) {
    const auto found = m_index.find(key);
    if (found == m_index.end())
        raiseMissing(key);
    const std::size_t removed = found->second;
    m_index.erase(found);
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(removed));
    for (std::size_t i = removed; i < m_entries.size(); ++i)
        m_index[m_entries[i].key] = i;
}

void Dictionary::RemoveAll() {
    m_entries.clear();
    m_index.clear();
}

const Variant& Dictionary::Key(std::int64_t index) const {
    if (index < 0 || index >= Count())
        throw OutOfBoundsException("Dictionary: the key index " + std::to_string(index) + " is outside 0.." +
                                   std::to_string(Count() - 1) + ".");
    return m_entries[static_cast<std::size_t>(index)].key;
}

VariantArray Dictionary::Keys() const {
    VariantArray keys;
    keys.reserve(m_entries.size());
    for (const Entry& entry : m_entries)
        keys.push_back(entry.key);
    return keys;
}

VariantArray Dictionary::Values() const {
    VariantArray values;
    values.reserve(m_entries.size());
    for (const Entry& entry : m_entries)
        values.push_back(entry.value);
    return values;
}

Ref<Dictionary> Dictionary::Clone() const {
    auto copy = New<Dictionary>();
    copy->m_entries = m_entries;
    copy->m_index = m_index;
    return copy;
}

} // namespace rendo
