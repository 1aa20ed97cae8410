#include "platform/rendo/core/JSONNameIndex.h"

#include "platform/cocoa/foundation/KeyedHash.h"
#include "platform/cocoa/foundation/system/PresentPages.h"
#include "platform/rendo/core/Exceptions.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <utility>

namespace rendo {

JSONNameIndex::JSONNameIndex(std::size_t expected)
    : m_expected(expected) {}

std::uint32_t JSONNameIndex::hashOf(std::string_view name) {
    return static_cast<std::uint32_t>(cocoa::keyedHash(name));
}

void JSONNameIndex::reserve(std::size_t count) {
    count = std::max(count, m_expected);
    if (count * 4 <= m_slots.size() * 3)
        return;
    if (count >= std::numeric_limits<std::uint32_t>::max())
        throw JSONException("JSON: an object holds more names than can be indexed.");
    const std::size_t size = std::bit_ceil(count * 4 / 3 + 1);
    std::vector<Slot> old = std::exchange(m_slots, {});
    m_slots.reserve(size);
    cocoa::makeLargeBlockPresent(m_slots.data(), size * sizeof(Slot));
    m_slots.resize(size);
    for (const Slot& slot : old) {
        if (slot.place != 0)
            take(slot.hash, slot.place - 1);
    }
}

void JSONNameIndex::take(std::uint32_t hash, std::size_t place) {
    std::size_t slot = home(hash);
    while (m_slots[slot].place != 0)
        slot = next(slot);
    m_slots[slot] = { static_cast<std::uint32_t>(place + 1), hash };
}

} // namespace rendo
