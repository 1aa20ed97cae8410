#pragma once

// The part of a class and a method that an inline message send reads. Everything else about a class
// lives in the runtime's private tables.
//
// A class's method cache is an immutable open-addressing table of (selector, method record). A miss
// builds a larger copy under the runtime lock and publishes it; readers never lock. Entries point at
// method records, so replacing an implementation is seen by every cache at once; a change of which
// record answers a selector (a method added that overrides an inherited one) bumps the global
// version, which makes every cache stale.

#include "platform/objc/Types.h"

#include <atomic>
#include <cstdint>
#include <string>

struct objc_selector {
    std::string name;
};

struct objc_method {
    SEL name;
    std::atomic<IMP> imp;
    // Hash of the kinds of the implementing C++ function's signature; 0 when it was added untyped.
    std::atomic<std::uint64_t> signature;
    const std::string* types;                      // as registered, never used to refuse a call
    std::atomic<const std::string*> realSignature; // encoding of the C++ function, for messages
};

namespace objc::detail {

struct CacheEntry {
    SEL selector;
    objc_method* method;
};

struct MethodCache {
    std::uint64_t version;
    std::uint32_t mask; // capacity - 1
    CacheEntry entries[1];
};

struct ClassData;

extern std::atomic<std::uint64_t> g_methodVersion;

inline std::uint32_t cacheSlot(SEL selector) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(selector) >> 4);
}

// Slow path: walks the class chain under the runtime lock and fills the cache. nullptr when no class
// in the chain implements the selector.
objc_method* lookUpAndCache(objc_class* cls, SEL selector);

} // namespace objc::detail

struct objc_class : objc_object {
    std::atomic<const objc::detail::MethodCache*> cache;
    objc_class* superclass;
    objc::detail::ClassData* data;
};

namespace objc::detail {

inline objc_method* lookUpMethod(objc_class* cls, SEL selector) {
    const MethodCache* cache = cls->cache.load(std::memory_order_acquire);
    if (cache->version == g_methodVersion.load(std::memory_order_acquire)) [[likely]] {
        std::uint32_t slot = cacheSlot(selector) & cache->mask;
        for (;;) {
            const CacheEntry& entry = cache->entries[slot];
            if (entry.selector == selector)
                return entry.method;
            if (!entry.selector)
                break;
            slot = (slot + 1) & cache->mask;
        }
    }
    return lookUpAndCache(cls, selector);
}

} // namespace objc::detail
