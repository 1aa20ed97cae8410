#pragma once

// The runtime's private record of a class, and its lock.
//
// Locking: one runtime lock guards the class table, every class's method table, subclass lists,
// protocol lists and every write to a method cache. Functions that expect it held end in `Locked`. Nothing
// that runs with the lock held calls a method, so no user code runs under it. Selectors have their own lock
// (SelectorTable.cpp); reference counts are atomic and take no lock.

#include "platform/objc/detail/MethodCache.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct objc_protocol {
    std::string name;
    std::vector<objc_protocol*> adopted;
    bool registered = false;
};

namespace objc::detail {

struct TypedImp;

struct Storage {
    std::size_t offset;
    void (*construct)(void*);
    void (*destroy)(void*);
};

// A class's own methods, sorted by selector: one pointer a method, where a hash map took a node and
// its bucket (about 40 bytes a method, over the thousands the platform's classes register at start).
// Only the slow path of a send searches it, under the runtime lock.
class MethodList {
public:
    // The method for a selector, else null and the index where it belongs: a method added after a
    // search that found none goes there without a second search.
    struct Place {
        objc_method* found;
        std::size_t index;
    };

    Place placeOf(SEL selector) const {
        auto at = std::lower_bound(m_methods.begin(), m_methods.end(), selector, before);
        return { at != m_methods.end() && (*at)->name == selector ? *at : nullptr,
                 std::size_t(at - m_methods.begin()) };
    }
    objc_method* find(SEL selector) const { return placeOf(selector).found; }
    // At the index placeOf gave for the method's selector, with the list unchanged since.
    void insert(std::size_t index, objc_method* method) {
        m_methods.insert(m_methods.begin() + std::ptrdiff_t(index), method);
    }

private:
    static bool before(const objc_method* method, SEL selector) {
        return std::less<SEL> {}(method->name, selector);
    }

    std::vector<objc_method*> m_methods;
};

struct ClassData {
    std::string name;
    bool isMeta = false;
    bool registered = false;
    MethodList methods;
    std::vector<objc_class*> subclasses; // direct ones; a root class lists its own metaclass
    std::vector<objc_protocol*> protocols;
    std::size_t instanceSize = sizeof(objc_object);
    std::optional<Storage> storage;
    std::unique_ptr<std::byte[]> indexedIvars;
};

std::mutex& runtimeLock();

Class findClassLocked(std::string_view name);
objc_method* findMethodLocked(Class cls, SEL selector); // searches superclasses
// As replaceMethod, where a method given no `types` is described by its function's encoding.
void defineMethod(Class cls, SEL name, const TypedImp& imp, const char* types);
MethodCache* emptyCache(); // shared by every class until its first entry
Implementation currentImplementation(const objc_method* method);
[[noreturn]] void raiseSignatureMismatch(id receiver, SEL selector, const char* implementedAs,
                                         const std::string& calledAs);
const char* internStringLocked(std::string_view text); // stable for the life of the process

// Instance life cycle (Objects.cpp), for the root class's methods.
void reclaimInstance(id object);
void addToAutoreleasePool(id object);

// The class that deallocated objects take while they wait in the zombie quarantine.
Class zombieClass();

} // namespace objc::detail
