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
// carries what a send needs, the method's current function and a key made of the selector and the
// signature hash, so a send reads them side by side without going through the method record or its
// implementation record; and what respondsToSelector: answered for the selector, so that question
// costs one probe too.
//
// A slot's signature never changes once its selector is published, except from "no method", which no
// send fits: its function may change only to another of the same signature. So a reader that finds
// the signature it expects calls a function of that signature, whichever of them it read, without
// re-checking anything. A change of signature retires the slot (its key becomes one no send matches,
// its selector retiredSelector(), which no probe matches and no writer reuses) and fills a fresh one
// for the selector; a reader that found the retired slot before calls its last function, as a send
// just before the change would.
//
// Writers hold the runtime lock; readers take no lock. A new entry goes into an empty slot in place
// (selector last, so a reader that sees the selector sees the rest); only a full table is copied into
// a new one, without the retired slots. A replaced table is kept for the life of the process, so a
// send needs no read section (see keepOutgrown in MethodTable.cpp for the bound). When a method is
// added, the entries for its selector in the class and every subclass are pointed at the record that
// now answers; when a method's implementation is swapped, every entry that holds the method takes the
// new function and signature: either takes effect at once for every cache.

#include "platform/objc/TypeEncoding.h"
#include "platform/objc/Types.h"
#include "platform/objc/detail/ReadSection.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>

// 48 bytes, so that selectors made one after another fall three cache slots apart. A name that fits
// lies in the record itself, so most selectors take no memory of their own.
struct alignas(16) objc_selector {
    const char* name; // ends in a null character; `text` when the name fits there
    std::size_t hash; // of the name, for the selector table
    std::uint32_t length;
    char text[28] {};
};
static_assert(sizeof(objc_selector) == 48);

namespace objc::detail {

struct ClassData;

struct Implementation {
    IMP imp;
    std::uint64_t signature;   // hash of the C++ function's signature kinds; 0 when added untyped
    const char* realSignature; // encoding of the C++ function, for messages; null when untyped
};

} // namespace objc::detail

// Never freed. Its first implementation lies in the record itself, so adding a method allocates
// nothing of its own; only a swap makes another (see swapImplementationLocked).
struct objc_method {
    SEL name;
    objc_class* owner; // the class whose method table holds this record
    const char* types; // as registered (stable for the life of the process), never used to refuse a call
    std::atomic<const objc::detail::Implementation*> implementation;
    objc::detail::Implementation added; // what the method was added with
};

namespace objc::detail {

// What a send compares an entry's key with: its selector's address combined with its signature's
// hash, so that one load and one compare check both. An entry of the same selector matches only with
// the same hash. An entry of another selector would match only where the two addresses differ by
// exactly what the two hashes differ by, in all 64 bits: as unlikely as two signatures of one hash,
// which the signature check already rests on.
inline std::uint64_t sendKey(SEL selector, std::uint64_t signature) {
    return reinterpret_cast<std::uintptr_t>(selector) ^ signature;
}

// The key of an entry for `selector` that holds a method of `signature`: the two combined for a
// typed method, else the runtime's own hash (no method, untyped), which is even where a send's key is
// odd (a selector's address is even, a signature's hash odd), so that the inline send finds neither.
// Given the key for the signature, it gives back the signature.
inline std::uint64_t entryKey(SEL selector, std::uint64_t signature) {
    return signature & 1 ? sendKey(selector, signature) : signature;
}

// 32 bytes, so that a probe finds an entry by one shift and mask of the selector's address. What the
// inline send reads, the key and the function, come first, so that it needs no offset for the key.
struct alignas(32) CacheEntry {
    // entryKey of the selector and the signature of the entry's function; kNoMethodSignature with no
    // method and in an empty or retired slot. Stored after imp, so a reader that sees it sees the
    // function.
    std::atomic<std::uint64_t> key { kNoMethodSignature };
    std::atomic<IMP> imp; // the method's current function; null with no method
    std::atomic<SEL> selector;
    // What respondsToSelector: answers for the selector, generation << 1 | answer (see
    // s_respondsGeneration); 0 until asked and whenever the entry takes another method.
    mutable std::atomic<std::uint32_t> responds; // stored by readers, who hold the entry const
};

// The selector of a retired slot: not null, so probes pass it, and no selector's address.
inline SEL retiredSelector() {
    return reinterpret_cast<SEL>(std::uintptr_t { 1 });
}

static_assert(sizeof(CacheEntry) == 32);

// `capacity` entries, then the method record of each: null where nothing in the chain implements the
// entry's selector. Sends never read the records, so they lie apart.
struct MethodCache {
    std::uintptr_t offsetMask; // (capacity - 1) * sizeof(CacheEntry): a probe's byte offset wraps by it
    std::uint32_t occupied;    // written under the runtime lock only
    CacheEntry entries[1];

    std::uint32_t capacity() const { return std::uint32_t(offsetMask / sizeof(CacheEntry) + 1); }
    // The cache whose entries begin at `first`.
    static const MethodCache* of(const CacheEntry* first) {
        return reinterpret_cast<const MethodCache*>(reinterpret_cast<const char*>(first) -
                                                    offsetof(MethodCache, entries));
    }
    const std::atomic<objc_method*>& method(const CacheEntry* entry) const {
        return reinterpret_cast<const std::atomic<objc_method*>*>(entries + capacity())[entry - entries];
    }
    std::atomic<objc_method*>& method(const CacheEntry* entry) {
        return const_cast<std::atomic<objc_method*>&>(std::as_const(*this).method(entry));
    }
};

// Where a probe for `selector` starts: selectors lie 16 bytes apart at least, so their addresses
// divided by 16 spread over the slots; as a byte offset that is the address times two.
inline std::uintptr_t firstOffset(std::uintptr_t offsetMask, SEL selector) {
    return (reinterpret_cast<std::uintptr_t>(selector) << 1) & offsetMask;
}

inline const CacheEntry* entryAt(const CacheEntry* entries, std::uintptr_t offset) {
    return reinterpret_cast<const CacheEntry*>(reinterpret_cast<const char*>(entries) + offset);
}

} // namespace objc::detail

struct objc_class : objc_object {
    // The entries of the class's method cache (MethodCache::of finds the cache) and the bits of a
    // selector's address that pick its first slot (the cache's offset mask halved), side by side, so
    // that a probe reads both at once and finds its entry at the entries plus twice the selector's
    // bits, rather than waiting for the cache to read the mask and the entries' address from it.
    // Caches only grow, and a new one's mask is stored after it: a reader that pairs an older mask
    // with a newer cache probes within the cache's start.
    std::atomic<objc::detail::CacheEntry*> cacheEntries;
    std::atomic<std::uintptr_t> cacheSelectorMask;
    objc_class* superclass;
    objc::detail::ClassData* data;
};

namespace objc::detail {

// A class's cache, with the offset mask its first probe takes (see objc_class::cacheSelectorMask).
struct ClassCache {
    const CacheEntry* entries;
    std::uintptr_t firstMask;
};

inline ClassCache classCache(objc_class* cls) {
    const std::uintptr_t mask = cls->cacheSelectorMask.load(std::memory_order_acquire);
    return { cls->cacheEntries.load(std::memory_order_acquire), mask * 2 };
}

// The selector's first slot in the class's cache: the selector's bits, doubled, added to the entries
// in one address computation, where an offset mask asked a shift, a mask and an add.
inline const CacheEntry* homeEntry(objc_class* cls, SEL selector) {
    const std::uintptr_t bits =
        reinterpret_cast<std::uintptr_t>(selector) & cls->cacheSelectorMask.load(std::memory_order_acquire);
    return entryAt(cls->cacheEntries.load(std::memory_order_acquire), bits * 2);
}

// The probe past the first two slots, with the first probe's mask: an older, smaller mask than the
// cache's own keeps it within the cache, and a probe that comes round to where it started answers
// null, for the slow path to settle under the lock.
inline const CacheEntry* probeOn(ClassCache cache, std::uintptr_t start, std::uintptr_t second,
                                 SEL selector) {
    for (std::uintptr_t offset = (second + sizeof(CacheEntry)) & cache.firstMask; offset != start;
         offset = (offset + sizeof(CacheEntry)) & cache.firstMask) {
        const CacheEntry* entry = entryAt(cache.entries, offset);
        SEL found = entry->selector.load(std::memory_order_acquire);
        if (found == selector)
            return entry;
        if (!found)
            return nullptr;
    }
    return nullptr;
}

// Whether the cache holds an entry for `selector` past its first slot, whose offset is `offset` and
// whose selector is `found`, and then the entry. The second slot is tried without a loop: a selector
// one slot past its home is the common case of one that is not at home, and the loop's branches cost
// it half again.
inline bool probePastHome(ClassCache cache, std::uintptr_t offset, SEL found, SEL selector,
                          const CacheEntry*& entry) {
    if (!found)
        return false;
    const std::uintptr_t second = (offset + sizeof(CacheEntry)) & cache.firstMask;
    entry = entryAt(cache.entries, second);
    found = entry->selector.load(std::memory_order_acquire);
    if (found == selector)
        return true;
    return found && second != offset && (entry = probeOn(cache, offset, second, selector)) != nullptr;
}

// Whether the cache holds an entry for `selector`, and then the entry: its first slot, tried before
// anything else, then the others.
inline bool probe(ClassCache cache, SEL selector, const CacheEntry*& entry) {
    const std::uintptr_t offset = firstOffset(cache.firstMask, selector);
    entry = entryAt(cache.entries, offset);
    const SEL found = entry->selector.load(std::memory_order_acquire);
    if (found == selector) [[likely]]
        return true;
    return probePastHome(cache, offset, found, selector, entry);
}

inline bool probeCache(objc_class* cls, SEL selector, const CacheEntry*& entry) {
    return probe(classCache(cls), selector, entry);
}

// Slow path: walks the class chain under the runtime lock and records the answer, a miss included.
objc_method* lookUpAndCache(objc_class* cls, SEL selector);

// The method that answers `selector` (not null) for instances of `cls`, or null when none does.
inline objc_method* lookUpMethod(objc_class* cls, SEL selector) {
    const ClassCache cache = classCache(cls);
    if (const CacheEntry * entry; probe(cache, selector, entry)) [[likely]]
        return MethodCache::of(cache.entries)->method(entry).load(std::memory_order_acquire);
    return lookUpAndCache(cls, selector);
}

// Whether the selector's first slot holds a method of exactly `signature`, and then its function in
// `imp`. This is the inline send's whole check: one compare of the entry's key, which holds selector
// and signature together, with no re-check, as a slot's signature does not change under its function
// (see the top of this file). Everything else (a selector past its first slot, a miss, an untyped
// method, a signature that does not fit) is for the send's out-of-line path: a probe past the first
// slot, inline, kept a register and a few instructions more at every call site, and a send in a loop
// no longer fitted one 64-byte fetch line with the loop (a cycle more a call on the processors that
// fetch a line a cycle).
inline bool cachedAtHome(objc_class* cls, SEL selector, std::uint64_t signature, IMP& imp) {
    const CacheEntry* entry = homeEntry(cls, selector);
    // The key undone by the selector, against the signature: the send keeps no key in a register.
    if (sendKey(selector, entry->key.load(std::memory_order_acquire)) != signature) [[unlikely]]
        return false;
    imp = entry->imp.load(std::memory_order_relaxed);
    return true;
}

// Whether the cache holds, in any slot, a method for `selector` that a send of `signature` may call
// (of exactly that signature, or untyped), and then its function in `imp`. Not for a cache miss, an
// unrecognised selector or a signature that does not fit: the slow path settles those. Laid out for
// a selector past its first slot, as the send's out-of-line path asks after the inline send tried
// that slot (a probe laid out for a hit at home cost such a send nearly a third more).
inline bool cachedImplementation(objc_class* cls, SEL selector, std::uint64_t signature, IMP& imp) {
    const ClassCache cache = classCache(cls);
    const std::uintptr_t offset = firstOffset(cache.firstMask, selector);
    const CacheEntry* entry = entryAt(cache.entries, offset);
    const SEL found = entry->selector.load(std::memory_order_acquire);
    if (found != selector && !probePastHome(cache, offset, found, selector, entry))
        return false;
    const std::uint64_t key = entry->key.load(std::memory_order_acquire);
    imp = entry->imp.load(std::memory_order_relaxed);
    return key == sendKey(selector, signature) || key == kUntypedSignature;
}

// The generation of the answers cache entries hold for respondsToSelector:; an answer stored under an
// older one is asked again. It moves when the responds filter's rules change and when an entry that
// may hold an answer takes another method. Between 1 and 2^31 - 1, so an entry's 0 is never current.
extern std::atomic<std::uint32_t> s_respondsGeneration;

// Slow path of respondsToSelector:: looks the method up, asks the responds filter, and stores the
// answer in the cache entry under `generation`, read before anything the answer depends on.
BOOL respondsSlowly(objc_class* cls, SEL selector, std::uint32_t generation);

// Whether instances of `cls` respond to `selector`, as NSObject answers: one probe and one load for
// an answer given before, a miss included.
inline BOOL cachedResponds(objc_class* cls, SEL selector) {
    const std::uint32_t generation = s_respondsGeneration.load(std::memory_order_acquire);
    if (const CacheEntry * entry; probeCache(cls, selector, entry)) [[likely]] {
        const std::uint32_t answer = entry->responds.load(std::memory_order_relaxed);
        if (answer >> 1 == generation) [[likely]]
            return BOOL(answer & 1);
    }
    return respondsSlowly(cls, selector, generation);
}

} // namespace objc::detail
