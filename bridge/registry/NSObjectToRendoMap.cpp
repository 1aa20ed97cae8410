#include "bridge/registry/NSObjectToRendoMap.h"

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/NumberText.h"
#include "platform/rendo/system/System.h"

namespace bridge {

namespace {

std::int64_t idOf(const rendo::Pair& entry) {
    return entry.Left().IntegerValue();
}

rendo::Ref<rendo::WeakRef> refOf(const rendo::Pair& entry) {
    return rendo::Cast<rendo::WeakRef>(entry.Right());
}

// The entry's framework object; Nil once it is gone or when Nil was registered.
rendo::Ref<rendo::Object> objectOf(const rendo::Pair& entry) {
    auto ref = refOf(entry);
    return ref ? ref->Value() : nullptr;
}

bool isLiveEntryOf(const rendo::Ref<rendo::Pair>& entry, std::int64_t objectId) {
    return entry && idOf(*entry) == objectId && objectOf(*entry);
}

} // namespace

void NSObjectToRendoMap::registerObject(std::int64_t objectId, const rendo::Ref<rendo::WeakRef>& ref) {
    if (objectId == 0) {
        rendo::System::DebugLog(
            "NSObjectToRendoMap.register failed to register delegate for object as it's ID is nil");
        return;
    }
    m_map.push_back(rendo::New<rendo::Pair>(objectId, ref));
}

void NSObjectToRendoMap::unregister(std::int64_t objectId) {
    for (std::size_t i = m_map.size(); i-- > 0;) {
        if (idOf(*m_map[i]) == objectId) {
            removeAt(i);
            return;
        }
    }
    rendo::System::DebugLog("NSObjectToRendoMap.unregister No RendoObject was found for NSObject(" +
                            rendo::Str(objectId) + ")");
}

rendo::Ref<rendo::WeakRef> NSObjectToRendoMap::lookup(std::int64_t objectId) {
    if (isLiveEntryOf(m_lastItem, objectId))
        return refOf(*m_lastItem);
    for (const auto& entry : m_map) {
        if (isLiveEntryOf(entry, objectId)) {
            m_lastItem = entry;
            return refOf(*entry);
        }
    }
    return nullptr;
}

std::int64_t NSObjectToRendoMap::reverseLookup(const rendo::Ref<rendo::Object>& value) {
    if (value && m_lastItem && objectOf(*m_lastItem) == value)
        return idOf(*m_lastItem);
    for (const auto& entry : m_map) {
        if (value && objectOf(*entry) == value) {
            m_lastItem = entry;
            return idOf(*entry);
        }
    }
    rendo::System::DebugLog("NSObjectToRendoMap.reverseLookup No NSObject was found for RendoObject");
    return 0;
}

void NSObjectToRendoMap::unregisterViaWeakRef(const rendo::Ref<rendo::WeakRef>& ref) {
    for (std::size_t i = m_map.size(); i-- > 0;) {
        const rendo::Pair& entry = *m_map[i];
        auto object = objectOf(entry);
        bool remove = !object || refOf(entry) == ref;
        if (!remove && !ref)
            throw rendo::NilObjectException();
        if (remove || object == ref->Value())
            removeAt(i);
    }
}

void NSObjectToRendoMap::removeAt(std::size_t index) {
    if (m_lastItem == m_map[index])
        m_lastItem = nullptr;
    m_map.erase(m_map.begin() + static_cast<std::ptrdiff_t>(index));
}

} // namespace bridge
