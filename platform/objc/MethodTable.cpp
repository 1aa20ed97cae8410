// Method tables and caches: adding and replacing methods, look-up along the superclass chain, and the
// per-class caches that make a repeated send (or a repeated miss) one probe. See detail/ClassData.h for
// the locking contract and detail/MethodCache.h for how readers use the caches without a lock.

#include "platform/objc/MessageSend.h"
#include "platform/objc/RespondsFilter.h"
#include "platform/objc/detail/ClassData.h"
#include "platform/objc/detail/RecordBlocks.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <vector>

namespace objc::detail {

namespace {

// Entries are aligned to their size, so that none spans two cache lines.
constexpr std::size_t kCacheHeader = offsetof(MethodCache, entries);

MethodCache* allocateCache(std::uint32_t capacity) {
    const std::size_t bytes = kCacheHeader + capacity * (sizeof(CacheEntry) + sizeof(objc_method*));
    void* memory = ::operator new(bytes, std::align_val_t(alignof(MethodCache)));
    auto* cache = new (memory) MethodCache { (capacity - 1) * sizeof(CacheEntry), 0, {} };
    for (std::uint32_t i = 1; i < capacity; ++i)
        new (&cache->entries[i]) CacheEntry {};
    for (std::uint32_t i = 0; i < capacity; ++i)
        new (&cache->method(&cache->entries[i])) std::atomic<objc_method*> { nullptr };
    return cache;
}

// Sends read caches without a read section, so a table a send may still hold is never freed. A table
// is replaced when half its slots are taken: by one twice as large when at least a quarter hold live
// entries, so the kept ones add at most what the classes' caches hold now; else (the rest are slots
// retired by changes of signature) by one as large, which takes a quarter of its slots in changes
// before it is replaced in turn, so the kept tables grow by at most 160 bytes a change of signature.
// Never destroyed: sends at exit, after static destructors ran, may still grow caches.
void keepOutgrown(MethodCache* cache) {
    static auto* s_outgrown = new std::vector<MethodCache*>;
    s_outgrown->push_back(cache);
}

MethodCache* cacheLocked(Class cls) {
    return const_cast<MethodCache*>(MethodCache::of(cls->cacheEntries.load(std::memory_order_relaxed)));
}

// The entry that holds `selector`, else the empty slot where it belongs.
CacheEntry& slotFor(MethodCache* cache, SEL selector) {
    for (std::uintptr_t offset = firstOffset(cache->offsetMask, selector);;
         offset = (offset + sizeof(CacheEntry)) & cache->offsetMask) {
        auto& entry = const_cast<CacheEntry&>(*entryAt(cache->entries, offset));
        SEL held = entry.selector.load(std::memory_order_relaxed);
        if (!held || held == selector)
            return entry;
    }
}

CacheEntry* findEntryLocked(MethodCache* cache, SEL selector) {
    CacheEntry& entry = slotFor(cache, selector);
    return entry.selector.load(std::memory_order_relaxed) ? &entry : nullptr;
}

// The fields go in before the selector, so a reader that finds the selector finds them, and the
// function before the key, so a send that finds its key finds the function.
void fillEntry(MethodCache* cache, SEL selector, objc_method* method) {
    CacheEntry& entry = slotFor(cache, selector);
    const Implementation* current = method ? method->implementation.load(std::memory_order_relaxed) : nullptr;
    cache->method(&entry).store(method, std::memory_order_relaxed);
    entry.imp.store(current ? current->imp : nullptr, std::memory_order_relaxed);
    entry.key.store(entryKey(selector, current ? current->signature : kNoMethodSignature),
                    std::memory_order_release);
    entry.selector.store(selector, std::memory_order_release);
    ++cache->occupied;
}

// A quarter full counts as full: the classes every part of a program asks (NSView, NSObject)
// gather hundreds of selectors; at three quarters the linear probes of a send and a
// respondsToSelector: ran several slots long, and at half full a selector past its first slot was
// common enough that the heap's layout decided what a miss cost.
bool hasRoom(const MethodCache* cache) {
    return cache != emptyCache() && (cache->occupied + 1) * 4 <= cache->capacity();
}

bool isLive(SEL selector) {
    return selector && selector != retiredSelector();
}

// Twice the old one, or as large when retired slots took most of it (see keepOutgrown).
std::uint32_t freshCapacity(const MethodCache* old) {
    if (old == emptyCache())
        return 8;
    std::uint32_t live = 0;
    for (std::uint32_t i = 0; i < old->capacity(); ++i)
        live += isLive(old->entries[i].selector.load(std::memory_order_relaxed));
    return live * 4 >= old->capacity() ? old->capacity() * 2 : old->capacity();
}

// Below this many slots a cache grows rather than put a selector past its first slot: a send that
// finds its selector at home reads one slot and takes no jump, and a class that answers a few
// selectors (most classes) pays at most a few kilobytes for it.
constexpr std::uint32_t kHomeCapacity = 64;

bool isAtHome(const MethodCache* cache, const CacheEntry& entry) {
    const SEL selector = entry.selector.load(std::memory_order_relaxed);
    return !isLive(selector) || entryAt(cache->entries, firstOffset(cache->offsetMask, selector)) == &entry;
}

// Whether `selector` (if any) can go into its first slot, or the cache is large enough not to mind.
bool isHomeFree(const MethodCache* cache, SEL selector) {
    if (!selector || cache->capacity() >= kHomeCapacity)
        return true;
    return !entryAt(cache->entries, firstOffset(cache->offsetMask, selector))
                ->selector.load(std::memory_order_relaxed);
}

// As isHomeFree, and every entry the cache holds lies in its first slot.
bool isAllAtHome(const MethodCache* cache, SEL selector) {
    return cache->capacity() >= kHomeCapacity ||
           (isHomeFree(cache, selector) &&
            std::all_of(cache->entries, cache->entries + cache->capacity(),
                        [cache](const CacheEntry& entry) { return isAtHome(cache, entry); }));
}

MethodCache* copiedInto(const MethodCache* old, std::uint32_t capacity) {
    MethodCache* fresh = allocateCache(capacity);
    for (std::uint32_t i = 0; i < old->capacity(); ++i)
        if (SEL selector = old->entries[i].selector.load(std::memory_order_relaxed); isLive(selector))
            fillEntry(fresh, selector, old->method(&old->entries[i]).load(std::memory_order_relaxed));
    return fresh;
}

// The class's cache, copied without its retired slots into a fresh one when it has no room for
// another entry, or (see kHomeCapacity) none in `home`'s first slot. A selector whose signature
// changed asks no home: its retired slot would take a copy each time. Never into a smaller one: a
// reader may pair the old mask with the fresh entries.
MethodCache* cacheWithRoomLocked(Class cls, SEL home = nullptr) {
    MethodCache* old = cacheLocked(cls);
    if (hasRoom(old) && isHomeFree(old, home))
        return old;
    MethodCache* fresh = copiedInto(old, freshCapacity(old));
    while (!isAllAtHome(fresh, home)) {
        MethodCache* larger = copiedInto(fresh, fresh->capacity() * 2);
        ::operator delete(fresh, std::align_val_t(alignof(MethodCache)));
        fresh = larger;
    }
    cls->cacheEntries.store(fresh->entries, std::memory_order_release);
    cls->cacheSelectorMask.store(fresh->offsetMask / 2, std::memory_order_release);
    if (old != emptyCache())
        keepOutgrown(old);
    return fresh;
}

// Points the class's entry for `method->name` at `method` (null: no method) and its implementation
// `current`. In place when the signature stays or the entry had no method, so that a reader that
// finds the signature it expects calls a function of that signature; else the slot is retired and the
// selector takes a fresh one. Either way the entry's respondsToSelector: answer is asked again.
void setEntryLocked(Class cls, CacheEntry& entry, SEL selector, objc_method* method,
                    const Implementation* current) {
    MethodCache* cache = cacheLocked(cls);
    const std::uint64_t signature = current ? current->signature : kNoMethodSignature;
    const std::uint64_t held = entryKey(selector, entry.key.load(std::memory_order_relaxed));
    if (held != signature && held != kNoMethodSignature) {
        entry.key.store(kNoMethodSignature, std::memory_order_relaxed);
        entry.selector.store(retiredSelector(), std::memory_order_relaxed);
        fillEntry(cacheWithRoomLocked(cls), selector, method);
        return;
    }
    cache->method(&entry).store(method, std::memory_order_relaxed);
    entry.imp.store(current ? current->imp : nullptr, std::memory_order_relaxed);
    entry.responds.store(0, std::memory_order_relaxed);
    entry.key.store(entryKey(selector, signature), std::memory_order_release);
}

// `cls` has a new record for `selector`: every cache of it and its subclasses that holds the selector
// is pointed at the record that answers now. Nothing else in any cache can have changed. Answers
// whether any entry was.
bool repointEntriesLocked(Class cls, SEL selector) {
    bool repointed = false;
    MethodCache* cache = cacheLocked(cls);
    if (CacheEntry* entry = findEntryLocked(cache, selector)) {
        objc_method* method = findMethodLocked(cls, selector);
        setEntryLocked(cls, *entry, selector, method, method->implementation.load(std::memory_order_relaxed));
        repointed = true;
    }
    for (Class subclass : cls->data->subclasses)
        repointed |= repointEntriesLocked(subclass, selector);
    return repointed;
}

// `method`, owned by `cls` or a superclass, has the implementation `current` now: every entry of
// `cls` and its subclasses that holds the method carries it from now on.
void refreshEntriesLocked(Class cls, objc_method* method, const Implementation* current) {
    MethodCache* cache = cacheLocked(cls);
    if (CacheEntry* entry = findEntryLocked(cache, method->name);
        entry && cache->method(entry).load(std::memory_order_relaxed) == method)
        setEntryLocked(cls, *entry, method->name, method, current);
    for (Class subclass : cls->data->subclasses)
        refreshEntriesLocked(subclass, method, current);
}

void freeImplementation(const void* implementation) {
    delete static_cast<const Implementation*>(implementation);
}

// A method's later implementations live on the heap, retired once replaced; the one it was added
// with lives in its record.
IMP swapImplementationLocked(objc_method* method, const Implementation& fresh) {
    const Implementation* current = new Implementation(fresh);
    const Implementation* old = method->implementation.exchange(current, std::memory_order_acq_rel);
    refreshEntriesLocked(method->owner, method, current);
    IMP previous = old->imp;
    if (old != &method->added)
        retire(old, &freeImplementation);
    return previous;
}

objc_method* newMethodLocked(Class cls, SEL name, const Implementation& implementation, const char* types) {
    static RecordBlocks<objc_method, 1024> s_methods;
    objc_method* method = s_methods.make(name, cls, types, nullptr, implementation);
    method->implementation.store(&method->added);
    return method;
}

// At `index` of the class's methods, where placeOf said the selector belongs. `types` lives as long as
// the process.
void insertMethodLocked(Class cls, SEL name, std::size_t index, const Implementation& implementation,
                        const char* types) {
    cls->data->methods.insert(index, newMethodLocked(cls, name, implementation, types));
    // A reader may be storing a respondsToSelector: answer it gave for the record an entry held
    // before; the new generation makes that answer stale.
    if (repointEntriesLocked(cls, name))
        objc::respondsFilterChanged();
}

BOOL addMethodLocked(Class cls, SEL name, const Implementation& implementation, const char* types) {
    if (!cls || !name)
        return NO;
    const MethodList::Place place = cls->data->methods.placeOf(name);
    if (place.found)
        return NO;
    insertMethodLocked(cls, name, place.index, implementation, types);
    return YES;
}

IMP replaceMethodLocked(Class cls, SEL name, const Implementation& implementation, const char* types) {
    if (!cls || !name)
        return nullptr;
    const MethodList::Place place = cls->data->methods.placeOf(name);
    if (place.found)
        return swapImplementationLocked(place.found, implementation);
    insertMethodLocked(cls, name, place.index, implementation, types);
    return nullptr;
}

Implementation typed(const TypedImp& imp) {
    return { imp.imp, imp.signature, imp.realSignature };
}

Implementation untyped(IMP imp) {
    return { imp, kUntypedSignature, nullptr };
}

// Types a caller gives are copied, as its text may not outlive the call.
const char* internTypesLocked(const char* types) {
    return internStringLocked(types ? types : "");
}

// Objective-C's fast forwarding: the object the receiver names for a selector it does not implement,
// or nil (no forwarding method, nil, or the receiver itself).
id forwardingTarget(id self, SEL selector) {
    static SEL forwarding = sel_registerName("forwardingTargetForSelector:");
    if (!lookUpMethod(self->isa, forwarding))
        return nil;
    id target = objc_msgSend<id>(self, forwarding, selector);
    return target == self ? nil : target;
}

} // namespace

MethodCache* emptyCache() {
    static MethodCache empty { 0, 0, {} };
    return &empty;
}

objc_method* findMethodLocked(Class cls, SEL selector) {
    for (; cls; cls = cls->superclass)
        if (objc_method* found = cls->data->methods.find(selector))
            return found;
    return nullptr;
}

objc_method* lookUpAndCache(objc_class* cls, SEL selector) {
    if (!selector)
        return nullptr;
    std::lock_guard guard(runtimeLock());
    MethodCache* cache = cacheLocked(cls);
    if (CacheEntry* entry = findEntryLocked(cache, selector)) // filled while this thread waited
        return cache->method(entry).load(std::memory_order_relaxed);
    objc_method* method = findMethodLocked(cls, selector);
    fillEntry(cacheWithRoomLocked(cls, selector), selector, method);
    return method;
}

Implementation currentImplementation(const objc_method* method) {
    ReadSection section;
    return *method->implementation.load(std::memory_order_acquire);
}

Resolved resolveImplementation(objc_class* start, id self, SEL selector, std::uint64_t signature,
                               std::string (*calledAs)()) {
    objc_method* method = selector ? lookUpMethod(start, selector) : nullptr;
    if (!method) {
        id target = forwardingTarget(self, selector);
        if (!target)
            raiseUnrecognized(self, selector);
        if (IMP imp; cachedImplementation(target->isa, selector, signature, imp))
            return { imp, target };
        return resolveImplementation(target->isa, target, selector, signature, calledAs);
    }
    Implementation implementation = currentImplementation(method);
    if (implementation.signature != signature && implementation.signature != 0)
        raiseSignatureMismatch(self, selector, implementation.realSignature, calledAs());
    return { implementation.imp, self };
}

BOOL addMethod(Class cls, SEL name, const TypedImp& imp, const char* types) {
    std::lock_guard guard(runtimeLock());
    return addMethodLocked(cls, name, typed(imp), internTypesLocked(types));
}

IMP replaceMethod(Class cls, SEL name, const TypedImp& imp, const char* types) {
    std::lock_guard guard(runtimeLock());
    return replaceMethodLocked(cls, name, typed(imp), internTypesLocked(types));
}

void defineMethod(Class cls, SEL name, const TypedImp& imp, const char* types) {
    std::lock_guard guard(runtimeLock());
    replaceMethodLocked(cls, name, typed(imp), types ? internStringLocked(types) : imp.realSignature);
}

IMP setImplementation(Method method, const TypedImp& imp) {
    if (!method)
        return nullptr;
    std::lock_guard guard(runtimeLock());
    return swapImplementationLocked(method, typed(imp));
}

} // namespace objc::detail

BOOL class_addMethod(Class cls, SEL name, IMP imp, const char* types) {
    std::lock_guard guard(objc::detail::runtimeLock());
    return objc::detail::addMethodLocked(cls, name, objc::detail::untyped(imp),
                                         objc::detail::internTypesLocked(types));
}

IMP class_replaceMethod(Class cls, SEL name, IMP imp, const char* types) {
    std::lock_guard guard(objc::detail::runtimeLock());
    return objc::detail::replaceMethodLocked(cls, name, objc::detail::untyped(imp),
                                             objc::detail::internTypesLocked(types));
}

Method class_getInstanceMethod(Class cls, SEL name) {
    return cls && name ? objc::detail::lookUpMethod(cls, name) : nullptr;
}

Method class_getClassMethod(Class cls, SEL name) {
    return cls ? class_getInstanceMethod(cls->isa, name) : nullptr;
}

IMP class_getMethodImplementation(Class cls, SEL name) {
    return method_getImplementation(class_getInstanceMethod(cls, name));
}

BOOL class_respondsToSelector(Class cls, SEL selector) {
    return class_getInstanceMethod(cls, selector) ? YES : NO;
}

IMP method_getImplementation(Method method) {
    return method ? objc::detail::currentImplementation(method).imp : nullptr;
}

IMP method_setImplementation(Method method, IMP imp) {
    if (!method)
        return nullptr;
    std::lock_guard guard(objc::detail::runtimeLock());
    return objc::detail::swapImplementationLocked(method, objc::detail::untyped(imp));
}

SEL method_getName(Method method) {
    return method ? method->name : nullptr;
}

const char* method_getTypeEncoding(Method method) {
    return method ? method->types : nullptr;
}

std::string objc::methodSignature(Method method) {
    const char* real = objc::detail::currentImplementation(method).realSignature;
    return real ? real : method->types;
}
