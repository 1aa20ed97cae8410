#pragma once

// The part of a class and a method that an inline message send reads. Everything else about a class
// lives in the runtime's private tables.
//
// A method record holds its implementation in an immutable `Implementation` behind one atomic pointer:
// a swap publishes function, signature hash and real signature together, so a send never calls a new
// function as the old one's signature says.
//
// A class's method cache is an open-addressing table that answers for the class's whole chain, misses
// included: an entry whose method is null says no class in the chain implements the selector. An entry
// carries what a send needs, the method's current function and signature hash, so a send reads them
// beside the selector without going through the method record or its implementation record. Function
// and signature change together under the entry's version: odd while a writer changes them, bumped
// again after, so a reader that sees the same even version before and after its reads has a matching
// pair, and one that does not takes the slow path.
//
// Writers hold the runtime lock; readers take no lock. A new entry goes into an empty slot in place
// (selector last, so a reader that sees the selector sees the rest); only a full table is copied into
// a larger one. An outgrown table is kept for the life of the process (it is at most as large as all
// the tables after it together), so a send needs no read section. When a method is added, the entries
// for its selector in the class and every subclass are pointed at the record that now answers; when a
// method's implementation is swapped, every entry that holds the method takes the new function and
// signature: either takes effect at once for every cache.

#include "platform/objc/Types.h"
#include "platform/objc/detail/ReadSection.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

struct objc_selector {
    std::string name;
    std::size_t hash; // of the name, for the selector table
};

namespace objc::detail {

struct ClassData;

struct Implementation {
    IMP imp;
    std::uint64_t signature;          // hash of the C++ function's signature kinds; 0 when added untyped
    const std::string* realSignature; // encoding of the C++ function, for messages; null when untyped
};

} // namespace objc::detail

struct objc_method {
    SEL name;
    objc_class* owner;        // the class whose method table holds this record
    const std::string* types; // as registered, never used to refuse a call
    std::atomic<const objc::detail::Implementation*> implementation;
    // The responds filter's answer for this record: generation << 1 | answer; 0 until asked.
    std::atomic<std::uint64_t> respondsAnswer;
};

namespace objc::detail {

struct CacheEntry {
    std::atomic<SEL> selector;
    std::atomic<std::uint32_t> version;   // odd while a writer changes the fields below
    std::atomic<objc_method*> method;     // null: nothing in the chain implements the selector
    std::atomic<IMP> imp;                 // the method's current function; null with the method
    std::atomic<std::uint64_t> signature; // of that function, as in Implementation
};

struct MethodCache {
    std::uint32_t mask;     // capacity - 1
    std::uint32_t occupied; // written under the runtime lock only
    CacheEntry entries[1];
};

inline std::uint32_t cacheSlot(SEL selector) {
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(selector) >> 4);
}

} // namespace objc::detail

struct objc_class : objc_object {
    std::atomic<objc::detail::MethodCache*> cache;
    objc_class* superclass;
    objc::detail::ClassData* data;
};

namespace objc::detail {

// The cache entry for `selector`, or null when the cache has none yet.
inline const CacheEntry* probeCache(objc_class* cls, SEL selector) {
    const MethodCache* cache = cls->cache.load(std::memory_order_acquire);
    std::uint32_t slot = cacheSlot(selector) & cache->mask;
    for (;;) {
        const CacheEntry& entry = cache->entries[slot];
        SEL found = entry.selector.load(std::memory_order_acquire);
        if (found == selector)
            return &entry;
        if (!found)
            return nullptr;
        slot = (slot + 1) & cache->mask;
    }
}

// Slow path: walks the class chain under the runtime lock and records the answer, a miss included.
objc_method* lookUpAndCache(objc_class* cls, SEL selector);

// The method that answers `selector` for instances of `cls`, or null when none does.
inline objc_method* lookUpMethod(objc_class* cls, SEL selector) {
    if (const CacheEntry* entry = probeCache(cls, selector)) [[likely]]
        return entry->method.load(std::memory_order_acquire);
    return lookUpAndCache(cls, selector);
}

// The implementation a send of the given signature calls, or null when the slow path must decide
// (a cache miss, an unrecognised selector or a signature that does not fit).
inline IMP cachedImplementation(objc_class* cls, SEL selector, std::uint64_t signature) {
    const CacheEntry* entry = probeCache(cls, selector);
    if (!entry) [[unlikely]]
        return nullptr;
    const std::uint32_t version = entry->version.load(std::memory_order_acquire);
    IMP imp = entry->imp.load(std::memory_order_relaxed);
    const std::uint64_t held = entry->signature.load(std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_acquire);
    if (entry->version.load(std::memory_order_relaxed) != version || (version & 1)) [[unlikely]]
        return nullptr;
    if (held != signature && held != 0) [[unlikely]]
        return nullptr;
    return imp;
}

} // namespace objc::detail
