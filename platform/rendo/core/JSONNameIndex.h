#pragma once

// The places of a JSON object's names while it is read or written, so that a name given again is found
// without comparing it with every name before it (100,000 names took 43 s that way). Open addressing
// with linear probing over a keyed hash (KeyedHash.h): no choice of names gathers them in one run of
// the table, so each name costs a few probes however the names were chosen. A slot is 8 bytes, the
// name's place and 32 bits of its hash; at most three quarters of the slots are taken. An object of a
// few names is searched as it is.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace rendo {

class JSONNameIndex {
public:
    static constexpr std::size_t kNew = std::size_t(-1);

    // `expected`: the names the object will hold, when the text tells; the table then never grows.
    explicit JSONNameIndex(std::size_t expected = 0);

    // The place of `name` among the object's first `count` names, which `nameAt(place)` answers; kNew
    // when it is not among them, and then the name is taken in at place `count`, for the caller to fill.
    template <class NameAt>
    std::size_t placeOf(std::string_view name, std::size_t count, const NameAt& nameAt);
    // The place of `name` as placeOf finds it, taking nothing in. An index not yet built (an object of
    // a few names) is a search of the names as they are.
    template <class NameAt>
    std::size_t find(std::string_view name, std::size_t count, const NameAt& nameAt) const;
    // Indexes the object's `count` names again, after names were removed and the places moved.
    template <class NameAt> void rebuild(std::size_t count, const NameAt& nameAt);

    // The names looked at by the searches on this thread so far (each slot read, the free one that
    // ends a search included, and each name compared in a small object): what the tests bound, as it
    // is the work the index saves.
    static std::uint64_t namesLookedAt() { return t_namesLookedAt; }

private:
    static constexpr std::size_t kSearchedAsItIs = 8;
    struct Slot {
        std::uint32_t place = 0; // the name's place plus one; 0 marks a free slot
        std::uint32_t hash = 0;
    };

    static std::uint32_t hashOf(std::string_view name);
    std::size_t home(std::uint32_t hash) const { return hash & (m_slots.size() - 1); }
    std::size_t next(std::size_t slot) const { return (slot + 1) & (m_slots.size() - 1); }
    // Makes room for `count` names, placing those indexed again when the table grows.
    void reserve(std::size_t count);
    void take(std::uint32_t hash, std::size_t place);
    template <class NameAt>
    static std::size_t searchAsItIs(std::string_view name, std::size_t count, const NameAt& nameAt);
    template <class NameAt>
    std::size_t probe(std::string_view name, std::uint32_t hash, const NameAt& nameAt) const;

    std::vector<Slot> m_slots;
    std::size_t m_expected;
    inline static thread_local std::uint64_t t_namesLookedAt = 0;
};

template <class NameAt>
std::size_t JSONNameIndex::searchAsItIs(std::string_view name, std::size_t count, const NameAt& nameAt) {
    for (std::size_t place = 0; place < count; ++place) {
        if (nameAt(place) == name) {
            t_namesLookedAt += place + 1;
            return place;
        }
    }
    t_namesLookedAt += count;
    return kNew;
}

template <class NameAt>
std::size_t JSONNameIndex::probe(std::string_view name, std::uint32_t hash, const NameAt& nameAt) const {
    std::size_t slot = home(hash);
    std::size_t looked = 1;
    for (; m_slots[slot].place != 0; slot = next(slot), ++looked) {
        const Slot& at = m_slots[slot];
        if (at.hash == hash && nameAt(at.place - 1) == name) {
            t_namesLookedAt += looked;
            return at.place - 1;
        }
    }
    t_namesLookedAt += looked;
    return kNew;
}

template <class NameAt>
std::size_t JSONNameIndex::placeOf(std::string_view name, std::size_t count, const NameAt& nameAt) {
    if (count < kSearchedAsItIs)
        return searchAsItIs(name, count, nameAt);
    if (m_slots.empty())
        rebuild(count, nameAt);
    const std::uint32_t hash = hashOf(name);
    const std::size_t place = probe(name, hash, nameAt);
    if (place == kNew) {
        reserve(count + 1);
        take(hash, count);
    }
    return place;
}

template <class NameAt>
std::size_t JSONNameIndex::find(std::string_view name, std::size_t count, const NameAt& nameAt) const {
    if (m_slots.empty())
        return searchAsItIs(name, count, nameAt);
    return probe(name, hashOf(name), nameAt);
}

template <class NameAt> void JSONNameIndex::rebuild(std::size_t count, const NameAt& nameAt) {
    m_slots.clear();
    if (count < kSearchedAsItIs)
        return;
    reserve(count);
    for (std::size_t place = 0; place < count; ++place)
        take(hashOf(nameAt(place)), place);
}

} // namespace rendo
