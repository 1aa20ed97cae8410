// Method tables and caches: adding and replacing methods, look-up along the superclass chain, and the
// per-class caches that make a repeated send one probe. See detail/ClassData.h for the locking
// contract and detail/MethodCache.h for how readers use the caches without a lock.

#include "platform/objc/Runtime.h"
#include "platform/objc/detail/ClassData.h"

#include <bit>
#include <cstdlib>
#include <new>
#include <vector>

namespace objc::detail {

std::atomic<std::uint64_t> g_methodVersion { 1 };

namespace {

MethodCache* allocateCache(std::uint32_t capacity, std::uint64_t version) {
    std::size_t bytes = sizeof(MethodCache) + (capacity - 1) * sizeof(CacheEntry);
    auto* cache = static_cast<MethodCache*>(std::calloc(1, bytes));
    if (!cache)
        throw std::bad_alloc();
    cache->version = version;
    cache->mask = capacity - 1;
    return cache;
}

void insertEntry(MethodCache* cache, SEL selector, objc_method* method) {
    std::uint32_t slot = cacheSlot(selector) & cache->mask;
    while (cache->entries[slot].selector)
        slot = (slot + 1) & cache->mask;
    cache->entries[slot] = { selector, method };
}

// Replaced caches stay reachable here: a reader on another thread may still be probing one.
std::vector<const MethodCache*>& retiredCachesLocked() {
    static auto* retired = new std::vector<const MethodCache*>;
    return *retired;
}

// Publishes a copy of the class's cache with one more entry. A stale cache is not copied. Replaced
// caches are never freed.
void addToCacheLocked(Class cls, SEL selector, objc_method* method) {
    std::uint64_t version = g_methodVersion.load();
    const MethodCache* old = cls->cache.load();
    bool keepOld = old->version == version;
    std::uint32_t used = 1;
    if (keepOld)
        for (std::uint32_t i = 0; i <= old->mask; ++i)
            used += old->entries[i].selector != nullptr;
    std::uint32_t capacity = std::max<std::uint32_t>(8, std::bit_ceil(used * 2));
    MethodCache* fresh = allocateCache(capacity, version);
    if (keepOld)
        for (std::uint32_t i = 0; i <= old->mask; ++i)
            if (old->entries[i].selector)
                insertEntry(fresh, old->entries[i].selector, old->entries[i].method);
    insertEntry(fresh, selector, method);
    cls->cache.store(fresh, std::memory_order_release);
    if (old->mask > 0 || old->entries[0].selector)
        retiredCachesLocked().push_back(old);
}

objc_method* newMethod(SEL selector, IMP imp, std::uint64_t signature, const std::string* real,
                       const char* types) {
    auto* method = new objc_method();
    method->name = selector;
    method->imp.store(imp);
    method->signature.store(signature);
    method->types = internStringLocked(types ? types : "");
    method->realSignature.store(real);
    return method;
}

void setImplementationLocked(objc_method* method, IMP imp, std::uint64_t signature, const std::string* real) {
    method->imp.store(imp);
    method->signature.store(signature);
    method->realSignature.store(real);
}

BOOL addMethodLocked(Class cls, SEL name, IMP imp, std::uint64_t signature, const std::string* real,
                     const char* types) {
    if (!cls || !name || cls->data->methods.count(name))
        return NO;
    // Only a method that overrides an inherited one changes what a cache may already hold.
    if (cls->superclass && findMethodLocked(cls->superclass, name))
        invalidateCachesLocked();
    cls->data->methods.emplace(name, newMethod(name, imp, signature, real, types));
    return YES;
}

IMP replaceMethodLocked(Class cls, SEL name, IMP imp, std::uint64_t signature, const std::string* real,
                        const char* types) {
    if (!cls || !name)
        return nullptr;
    auto found = cls->data->methods.find(name);
    if (found == cls->data->methods.end()) {
        addMethodLocked(cls, name, imp, signature, real, types);
        return nullptr;
    }
    IMP old = found->second->imp.load();
    setImplementationLocked(found->second, imp, signature, real);
    return old;
}

} // namespace

objc_method* findMethodLocked(Class cls, SEL selector) {
    for (; cls; cls = cls->superclass) {
        auto found = cls->data->methods.find(selector);
        if (found != cls->data->methods.end())
            return found->second;
    }
    return nullptr;
}

void invalidateCachesLocked() {
    g_methodVersion.fetch_add(1, std::memory_order_release);
}

objc_method* lookUpAndCache(objc_class* cls, SEL selector) {
    std::lock_guard guard(runtimeLock());
    objc_method* method = findMethodLocked(cls, selector);
    if (method)
        addToCacheLocked(cls, selector, method);
    return method;
}

BOOL addMethod(Class cls, SEL name, const TypedImp& imp, const char* types) {
    std::lock_guard guard(runtimeLock());
    return addMethodLocked(cls, name, imp.imp, imp.signature, internStringLocked(imp.realSignature), types);
}

IMP replaceMethod(Class cls, SEL name, const TypedImp& imp, const char* types) {
    std::lock_guard guard(runtimeLock());
    return replaceMethodLocked(cls, name, imp.imp, imp.signature, internStringLocked(imp.realSignature),
                               types);
}

IMP setImplementation(Method method, const TypedImp& imp) {
    if (!method)
        return nullptr;
    std::lock_guard guard(runtimeLock());
    IMP old = method->imp.load();
    setImplementationLocked(method, imp.imp, imp.signature, internStringLocked(imp.realSignature));
    return old;
}

} // namespace objc::detail

using namespace objc::detail;

BOOL class_addMethod(Class cls, SEL name, IMP imp, const char* types) {
    std::lock_guard guard(runtimeLock());
    return addMethodLocked(cls, name, imp, 0, nullptr, types);
}

IMP class_replaceMethod(Class cls, SEL name, IMP imp, const char* types) {
    std::lock_guard guard(runtimeLock());
    return replaceMethodLocked(cls, name, imp, 0, nullptr, types);
}

Method class_getInstanceMethod(Class cls, SEL name) {
    if (!cls || !name)
        return nullptr;
    std::lock_guard guard(runtimeLock());
    return findMethodLocked(cls, name);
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
    return method ? method->imp.load() : nullptr;
}

IMP method_setImplementation(Method method, IMP imp) {
    if (!method)
        return nullptr;
    std::lock_guard guard(runtimeLock());
    IMP old = method->imp.load();
    setImplementationLocked(method, imp, 0, nullptr);
    return old;
}

SEL method_getName(Method method) {
    return method ? method->name : nullptr;
}

const char* method_getTypeEncoding(Method method) {
    return method ? method->types->c_str() : nullptr;
}
