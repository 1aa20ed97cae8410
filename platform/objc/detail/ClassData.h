#pragma once

// The runtime's private record of a class, and its lock.
//
// Locking: one runtime lock guards the class table, every class's method table, subclass lists,
// protocol lists and every write to a method cache. Functions that expect it held end in `Locked`. Nothing
// that runs with the lock held calls a method, so no user code runs under it. Selectors have their own lock
// (SelectorTable.cpp); reference counts are atomic and take no lock.

#include "platform/objc/detail/MethodCache.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct objc_protocol {
    std::string name;
    std::vector<objc_protocol*> adopted;
    bool registered = false;
};

namespace objc::detail {

struct Storage {
    std::size_t offset;
    void (*construct)(void*);
    void (*destroy)(void*);
};

struct ClassData {
    std::string name;
    bool isMeta = false;
    bool registered = false;
    std::unordered_map<SEL, objc_method*> methods;
    std::vector<objc_class*> subclasses; // direct ones; a root class lists its own metaclass
    std::vector<objc_protocol*> protocols;
    std::size_t instanceSize = sizeof(objc_object);
    std::optional<Storage> storage;
    std::unique_ptr<std::byte[]> indexedIvars;
};

std::mutex& runtimeLock();

Class findClassLocked(std::string_view name);
objc_method* findMethodLocked(Class cls, SEL selector); // searches superclasses
MethodCache* emptyCache();                              // shared by every class until its first entry
Implementation currentImplementation(const objc_method* method);
[[noreturn]] void raiseSignatureMismatch(id receiver, SEL selector, const std::string* implementedAs,
                                         const std::string& calledAs);
const std::string* internStringLocked(std::string_view text); // stable for the life of the process

// Instance life cycle (Objects.cpp), for the root class's methods.
void reclaimInstance(id object);
void addToAutoreleasePool(id object);

// The class that deallocated objects take while they wait in the zombie quarantine.
Class zombieClass();

} // namespace objc::detail
