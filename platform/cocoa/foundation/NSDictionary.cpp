// NSDictionary and NSMutableDictionary: keys are copied when they go in (so a mutable key cannot
// change under the table) and compared with hash and isEqual:, values are retained. Iteration order
// (allKeys, allValues) is the table's: not the insertion order, but the same for the same contents
// and history.

#include "platform/cocoa/foundation/NSDictionary.h"

#include "platform/cocoa/foundation/NSArray.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/cocoa/foundation/detail/Describe.h"
#include "platform/cocoa/foundation/detail/Registration.h"
#include "platform/cocoa/foundation/detail/Support.h"
#include "platform/objc/ObjC.h"

#include <unordered_map>
#include <vector>

namespace cocoa::detail {

namespace {

struct Key {
    Retained object;
    NSUInteger hash;
};

struct KeyHash {
    std::size_t operator()(const Key& key) const { return key.hash; }
};

struct KeyEqual {
    bool operator()(const Key& a, const Key& b) const {
        return a.object.get() == b.object.get() ||
               objc_msgSend<BOOL>(a.object.get(), "isEqual:"_sel, b.object.get());
    }
};

using Table = std::unordered_map<Key, Retained, KeyHash, KeyEqual>;

struct DictionaryStorage {
    Table entries;
};

objc::Ivars<DictionaryStorage> s_dictionary;

Table& entriesOf(id self) {
    return s_dictionary(self).entries;
}

// A probe for look-ups: the key as it is, not copied.
Key probe(id key) {
    return Key { Retained(key), objc_msgSend<NSUInteger>(key, "hash"_sel) };
}

id lookUp(id self, id key) {
    if (!key)
        return nil;
    auto found = entriesOf(self).find(probe(key));
    return found == entriesOf(self).end() ? nil : found->second.get();
}

// Replaces the value of an existing key (which keeps its first key object) or adds a copied key.
void store(Table& entries, id key, id value) {
    Key probed = probe(key);
    if (auto found = entries.find(probed); found != entries.end()) {
        found->second = Retained(value);
        return;
    }
    Retained copied = Retained::adopt(objc_msgSend<id>(key, "copy"_sel));
    entries.emplace(Key { std::move(copied), probed.hash }, Retained(value));
}

const Table& dictionaryArgument(id dictionary, id self, SEL cmd) {
    requireArgument(dictionary, self, cmd);
    if (!isKind(dictionary, dictionaryClass()))
        raiseInMethod(objc::kInvalidArgumentException, self, cmd,
                      std::string("argument is an instance of ") + object_getClassName(dictionary) +
                          ", not a dictionary");
    return entriesOf(dictionary);
}

id newDictionary(Class cls, Table entries) {
    id dictionary = class_createInstance(cls, 0);
    entriesOf(dictionary) = std::move(entries);
    return dictionary;
}

Class mutableDictionaryClass() {
    static Class cls = requireClass("NSMutableDictionary");
    return cls;
}

id initDictionaryWithObjects(id self, SEL cmd, const id* objects, const id* keys, NSUInteger count) {
    if ((!objects || !keys) && count > 0)
        raiseInMethod(objc::kInvalidArgumentException, self, cmd, "NULL objects or keys");
    Table entries;
    for (NSUInteger i = 0; i < count; ++i) {
        const char* missing = !objects[i] ? "object from objects" : !keys[i] ? "key from keys" : nullptr;
        if (missing)
            raiseInMethod(objc::kInvalidArgumentException, self, cmd,
                          std::string("attempt to insert nil ") + missing + "[" + std::to_string(i) + "]");
        store(entries, keys[i], objects[i]);
    }
    entriesOf(self) = std::move(entries);
    return self;
}

BOOL isEqualToDictionary(id self, id other) {
    if (self == other)
        return YES;
    if (!isKind(other, dictionaryClass()) || entriesOf(self).size() != entriesOf(other).size())
        return NO;
    for (const auto& [key, value] : entriesOf(self)) {
        id theirs = lookUp(other, key.object.get());
        if (!theirs || !objc_msgSend<BOOL>(value.get(), "isEqual:"_sel, theirs))
            return NO;
    }
    return YES;
}

template <class Pick> id collect(id self, Pick pick) {
    std::vector<id> objects;
    objects.reserve(entriesOf(self).size());
    for (const auto& entry : entriesOf(self))
        objects.push_back(pick(entry));
    return makeNSArray(objects);
}

// Key-value coding reads entries, except for a key starting with "@", which asks the dictionary
// itself ("@count").
id dictionaryValueForKey(id self, SEL cmd, id key) {
    if (isNSString(key)) {
        QString name = toQString(key);
        if (name.startsWith(u'@')) {
            objc_super super { self, class_getSuperclass(dictionaryClass()) };
            return objc_msgSendSuper<id>(&super, cmd, fromQString(name.mid(1)));
        }
    }
    return lookUp(self, key);
}

void registerDictionaryClass() {
    objc::ClassBuilder("NSDictionary", "NSObject")
        .storage(s_dictionary)
        .conforms("NSCopying")
        .conforms("NSMutableCopying")
        .classMethod("dictionary", [](id cls, SEL) { return newAutoreleased(cls, "init"); })
        .classMethod("dictionaryWithObject:forKey:",
                     [](id cls, SEL, id object, id key) {
                         return newAutoreleased(cls, "initWithObjects:forKeys:count:", &object, &key,
                                                NSUInteger(1));
                     })
        .classMethod("dictionaryWithObjects:forKeys:count:",
                     [](id cls, SEL, const id* objects, const id* keys, NSUInteger count) {
                         return newAutoreleased(cls, "initWithObjects:forKeys:count:", objects, keys, count);
                     })
        .classMethod("dictionaryWithDictionary:",
                     [](id cls, SEL, id dictionary) {
                         return newAutoreleased(cls, "initWithDictionary:", dictionary);
                     })
        .method("initWithObjects:forKeys:count:", &initDictionaryWithObjects)
        .method("initWithDictionary:",
                [](id self, SEL cmd, id dictionary) {
                    entriesOf(self) = dictionaryArgument(dictionary, self, cmd);
                    return self;
                })
        .method("count", [](id self, SEL) { return static_cast<NSUInteger>(entriesOf(self).size()); })
        .method("objectForKey:", [](id self, SEL, id key) { return lookUp(self, key); })
        .method("valueForKey:", &dictionaryValueForKey)
        .method(
            "allKeys",
            [](id self, SEL) { return collect(self, [](const auto& e) { return e.first.object.get(); }); })
        .method("allValues",
                [](id self, SEL) { return collect(self, [](const auto& e) { return e.second.get(); }); })
        .method("isEqualToDictionary:",
                [](id self, SEL, id other) { return isEqualToDictionary(self, other); })
        .method("isEqual:", [](id self, SEL, id other) { return isEqualToDictionary(self, other); })
        .method("hash", [](id self, SEL) { return static_cast<NSUInteger>(entriesOf(self).size()); })
        .method("description", [](id self, SEL) { return fromQString(describeDictionary(self, 0)); })
        .method("copyWithZone:", [](id self, SEL, void*) { return objc_retain(self); })
        .method("mutableCopyWithZone:",
                [](id self, SEL, void*) { return newDictionary(mutableDictionaryClass(), entriesOf(self)); })
        .registerClass();
}

void setObject(id self, SEL cmd, id object, id key) {
    if (!key)
        raiseInMethod(objc::kInvalidArgumentException, self, cmd, "key cannot be nil");
    if (!object)
        raiseInMethod(objc::kInvalidArgumentException, self, cmd,
                      "object cannot be nil (key: " + descriptionText(key).toStdString() + ")");
    store(entriesOf(self), key, object);
}

// The entry is extracted first, so its key and value are released once the table is consistent.
void removeObjectForKey(id self, SEL, id key) {
    if (!key)
        return;
    Table& entries = entriesOf(self);
    if (auto found = entries.find(probe(key)); found != entries.end())
        entries.extract(found);
}

void registerMutableDictionaryClass() {
    objc::ClassBuilder("NSMutableDictionary", "NSDictionary")
        .classMethod("dictionaryWithCapacity:",
                     [](id cls, SEL, NSUInteger capacity) {
                         return newAutoreleased(cls, "initWithCapacity:", capacity);
                     })
        .method("initWithCapacity:",
                [](id self, SEL, NSUInteger capacity) {
                    entriesOf(self).reserve(capacity);
                    return self;
                })
        .method("setObject:forKey:", &setObject)
        .method("setValue:forKey:",
                [](id self, SEL cmd, id value, id key) {
                    if (value)
                        setObject(self, cmd, value, key);
                    else
                        removeObjectForKey(self, cmd, key);
                })
        .method("removeObjectForKey:", &removeObjectForKey)
        .method("removeAllObjects", [](id self, SEL) { Table().swap(entriesOf(self)); })
        .method("addEntriesFromDictionary:",
                [](id self, SEL cmd, id dictionary) {
                    Table added = dictionaryArgument(dictionary, self, cmd);
                    for (const auto& [key, value] : added)
                        store(entriesOf(self), key.object.get(), value.get());
                })
        .method("copyWithZone:",
                [](id self, SEL, void*) { return newDictionary(dictionaryClass(), entriesOf(self)); })
        .registerClass();
}

} // namespace

void registerDictionaryClasses() {
    registerDictionaryClass();
    registerMutableDictionaryClass();
}

} // namespace cocoa::detail

namespace cocoa {

id makeNSDictionary(std::initializer_list<std::pair<id, id>> entries) {
    std::vector<id> keys;
    std::vector<id> values;
    for (const auto& [key, value] : entries) {
        keys.push_back(key);
        values.push_back(value);
    }
    return objc::send<id>(detail::dictionaryClass(), "dictionaryWithObjects:forKeys:count:"_sel,
                          values.data(), keys.data(), static_cast<NSUInteger>(keys.size()));
}

} // namespace cocoa
