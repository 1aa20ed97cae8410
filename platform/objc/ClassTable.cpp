// Classes and metaclasses: creation, registration by name and the accessors of the public API.
// See detail/ClassData.h for the locking contract.

#include "platform/objc/Exception.h"
#include "platform/objc/Loader.h"
#include "platform/objc/RespondsFilter.h"
#include "platform/objc/Runtime.h"
#include "platform/objc/detail/ClassData.h"

#include <functional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace objc::detail {

namespace {

// Looks names up as views, so finding a class by name allocates nothing: views make many classes'
// instances by name.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view> {}(name); }
};

// Every class made, registered or waiting for objc_registerClassPair, by the name its record holds:
// making a class hashes its name once and copies it only into the record, and registering it
// hashes nothing. Sized at the start for the classes the platform registers at its first look-up,
// so that registering them never rehashes the table.
struct ClassTable {
    ClassTable() { classes.reserve(1024); }
    std::unordered_map<std::string_view, Class, NameHash> classes;
};

ClassTable& classTable() {
    static auto* instance = new ClassTable;
    return *instance;
}

Class rootMetaclassOf(Class cls) {
    while (cls->superclass)
        cls = cls->superclass;
    return cls->isa;
}

Class newClass(std::string_view name, bool isMeta) {
    auto* cls = new objc_class();
    cls->cacheEntries.store(emptyCache()->entries);
    cls->data = new ClassData;
    cls->data->name = name;
    cls->data->isMeta = isMeta;
    return cls;
}

void deleteClass(Class cls) {
    delete cls->data;
    delete cls;
}

Class allocateClassPairLocked(Class superclass, const char* name, std::size_t extraBytes) {
    if (!name)
        return nullptr;
    Class cls = newClass(name, false);
    if (!classTable().classes.try_emplace(cls->data->name, cls).second) {
        deleteClass(cls);
        return nullptr;
    }
    Class meta = newClass(name, true);
    cls->isa = meta;
    cls->superclass = superclass;
    if (superclass) {
        meta->superclass = superclass->isa;
        meta->isa = rootMetaclassOf(superclass);
        cls->data->instanceSize = superclass->data->instanceSize;
    } else {
        meta->superclass = cls; // a root class's metaclass inherits from the root class itself
        meta->isa = meta;
    }
    if (superclass)
        superclass->data->subclasses.push_back(cls);
    meta->superclass->data->subclasses.push_back(meta);
    if (extraBytes)
        cls->data->indexedIvars = std::make_unique<std::byte[]>(extraBytes);
    return cls;
}

} // namespace

std::mutex& runtimeLock() {
    static auto* lock = new std::mutex;
    return *lock;
}

Class findClassLocked(std::string_view name) {
    auto& classes = classTable().classes;
    auto found = classes.find(name);
    return found != classes.end() && found->second->data->registered ? found->second : nullptr;
}

// Most texts are met many times over (a few hundred encodings for thousands of methods): found as
// views, they cost a hash and no copy.
const char* internStringLocked(std::string_view text) {
    static auto* strings = new std::unordered_set<std::string, NameHash, std::equal_to<>>;
    auto found = strings->find(text);
    if (found == strings->end())
        found = strings->emplace(text).first;
    return found->c_str();
}

Class zombieClass() {
    static Class zombie = [] {
        std::lock_guard guard(runtimeLock());
        Class cls = newClass("_NSZombie_", false);
        Class meta = newClass("_NSZombie_", true);
        cls->isa = meta;
        meta->isa = meta;
        meta->superclass = cls;
        cls->data->subclasses.push_back(meta);
        return cls;
    }();
    return zombie;
}

} // namespace objc::detail

namespace {

Class lookUpClass(std::string_view name) {
    objc::loadClasses();
    std::lock_guard guard(objc::detail::runtimeLock());
    return objc::detail::findClassLocked(name);
}

} // namespace

Class objc_lookUpClass(const char* name) {
    return name ? lookUpClass(name) : nullptr;
}

Class objc_getClass(const char* name) {
    return objc_lookUpClass(name);
}

Class objc_getMetaClass(const char* name) {
    Class cls = objc_lookUpClass(name);
    return cls ? cls->isa : nullptr;
}

// The filter reads the class's own name, which is the one asked for.
Class NSClassFromString(std::string_view name) {
    Class cls = lookUpClass(name);
    return cls && objc::passesClassFilter(class_getName(cls)) ? cls : nullptr;
}

Class object_getClass(id object) {
    return object ? object->isa : nullptr;
}

const char* object_getClassName(id object) {
    return object ? class_getName(object->isa) : "nil";
}

const char* class_getName(Class cls) {
    return cls ? cls->data->name.c_str() : "nil";
}

Class class_getSuperclass(Class cls) {
    return cls ? cls->superclass : nullptr;
}

BOOL class_isMetaClass(Class cls) {
    return cls && cls->data->isMeta ? YES : NO;
}

std::size_t class_getInstanceSize(Class cls) {
    return cls ? cls->data->instanceSize : 0;
}

Class objc_allocateClassPair(Class superclass, const char* name, std::size_t extraBytes) {
    objc::loadClasses();
    std::lock_guard guard(objc::detail::runtimeLock());
    return objc::detail::allocateClassPairLocked(superclass, name, extraBytes);
}

void objc_registerClassPair(Class cls) {
    std::lock_guard guard(objc::detail::runtimeLock());
    if (!cls || cls->data->isMeta || cls->data->registered)
        return;
    cls->data->registered = true;
    cls->isa->data->registered = true;
}
