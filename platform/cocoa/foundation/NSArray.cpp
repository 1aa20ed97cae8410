// NSArray and NSMutableArray: ordered, retained elements that are never nil (NSNull stands for
// "nothing"). Equality and searches go through the elements' isEqual:.

#include "platform/cocoa/foundation/NSArray.h"

#include "platform/cocoa/foundation/NSNull.h"
#include "platform/cocoa/foundation/NSObjCRuntime.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/cocoa/foundation/detail/Describe.h"
#include "platform/cocoa/foundation/detail/Registration.h"
#include "platform/cocoa/foundation/detail/StringStorage.h"
#include "platform/cocoa/foundation/detail/Support.h"
#include "platform/objc/ObjC.h"

#include <QStringList>

namespace cocoa::detail {

namespace {

struct ArrayStorage {
    std::vector<Retained> items;
};

objc::Ivars<ArrayStorage> s_array;

std::vector<Retained>& itemsOf(id self) {
    return s_array(self).items;
}

BOOL isEqualObject(id a, id b) {
    return a == b || objc_msgSend<BOOL>(a, "isEqual:"_sel, b);
}

// Foundation's text: "index 5 beyond bounds [0 .. 2]", or "... for empty array".
[[noreturn]] void raiseBeyondBounds(id self, SEL cmd, NSUInteger index, NSUInteger count) {
    std::string bounds = count == 0 ? "for empty array" : "[0 .. " + std::to_string(count - 1) + "]";
    raiseInMethod(objc::kRangeException, self, cmd,
                  "index " + std::to_string(index) + " beyond bounds " + bounds);
}

void checkIndex(id self, SEL cmd, NSUInteger index) {
    if (index >= itemsOf(self).size())
        raiseBeyondBounds(self, cmd, index, itemsOf(self).size());
}

void requireObject(id object, id self, SEL cmd) {
    if (!object)
        raiseInMethod(objc::kInvalidArgumentException, self, cmd, "object cannot be nil");
}

// The elements of an argument that must be an array.
const std::vector<Retained>& arrayArgument(id array, id self, SEL cmd) {
    requireArgument(array, self, cmd);
    if (!isKind(array, arrayClass()))
        raiseInMethod(objc::kInvalidArgumentException, self, cmd,
                      std::string("argument is an instance of ") + object_getClassName(array) +
                          ", not an array");
    return itemsOf(array);
}

id newArray(Class cls, std::vector<Retained> items) {
    id array = class_createInstance(cls, 0);
    itemsOf(array) = std::move(items);
    return array;
}

id initWithObjects(id self, SEL cmd, const id* objects, NSUInteger count) {
    if (!objects && count > 0)
        raiseInMethod(objc::kInvalidArgumentException, self, cmd, "NULL objects");
    std::vector<Retained> items;
    items.reserve(count);
    for (NSUInteger i = 0; i < count; ++i) {
        if (!objects[i])
            raiseInMethod(objc::kInvalidArgumentException, self, cmd,
                          "attempt to insert nil object from objects[" + std::to_string(i) + "]");
        items.emplace_back(objects[i]);
    }
    itemsOf(self) = std::move(items);
    return self;
}

NSUInteger indexOf(id self, id object) {
    const auto& items = itemsOf(self);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (object && isEqualObject(items[i].get(), object))
            return i;
    return NSNotFound;
}

BOOL isEqualToArray(id self, id other) {
    if (self == other)
        return YES;
    if (!isKind(other, arrayClass()) || itemsOf(self).size() != itemsOf(other).size())
        return NO;
    const auto& mine = itemsOf(self);
    const auto& theirs = itemsOf(other);
    for (std::size_t i = 0; i < mine.size(); ++i)
        if (!isEqualObject(mine[i].get(), theirs[i].get()))
            return NO;
    return YES;
}

id joined(id self, SEL cmd, id separator) {
    const QString& with = stringArgument(separator, self, cmd);
    QStringList parts;
    for (const Retained& item : itemsOf(self))
        parts.append(descriptionText(item.get()));
    return fromQString(parts.join(with));
}

// Key-value coding maps over the elements; a key starting with "@" asks the array itself.
id valueForKey(id self, SEL cmd, id key) {
    QString name = toQString(key);
    if (name.startsWith(u'@')) {
        objc_super super { self, class_getSuperclass(arrayClass()) };
        return objc_msgSendSuper<id>(&super, cmd, fromQString(name.mid(1)));
    }
    std::vector<id> values;
    for (const Retained& item : itemsOf(self)) {
        id value = objc_msgSend<id>(item.get(), cmd, key);
        values.push_back(value ? value : nsNull());
    }
    return makeNSArray(values);
}

void registerArrayClass() {
    objc::ClassBuilder("NSArray", "NSObject")
        .storage(s_array)
        .conforms("NSCopying")
        .conforms("NSMutableCopying")
        .classMethod("array", [](id cls, SEL) { return newAutoreleased(cls, "init"); })
        .classMethod("arrayWithObject:",
                     [](id cls, SEL, id object) {
                         return newAutoreleased(cls, "initWithObjects:count:", &object, NSUInteger(1));
                     })
        .classMethod("arrayWithObjects:count:",
                     [](id cls, SEL, const id* objects, NSUInteger count) {
                         return newAutoreleased(cls, "initWithObjects:count:", objects, count);
                     })
        .classMethod("arrayWithArray:",
                     [](id cls, SEL, id array) { return newAutoreleased(cls, "initWithArray:", array); })
        .method("initWithObjects:count:", &initWithObjects)
        .method("initWithArray:",
                [](id self, SEL cmd, id array) {
                    itemsOf(self) = arrayArgument(array, self, cmd);
                    return self;
                })
        .method("count", [](id self, SEL) { return static_cast<NSUInteger>(itemsOf(self).size()); })
        .method("objectAtIndex:",
                [](id self, SEL cmd, NSUInteger index) {
                    checkIndex(self, cmd, index);
                    return itemsOf(self)[index].get();
                })
        .method("firstObject",
                [](id self, SEL) { return itemsOf(self).empty() ? nil : itemsOf(self).front().get(); })
        .method("lastObject",
                [](id self, SEL) { return itemsOf(self).empty() ? nil : itemsOf(self).back().get(); })
        .method("containsObject:",
                [](id self, SEL, id object) { return BOOL(indexOf(self, object) != NSNotFound); })
        .method("indexOfObject:", [](id self, SEL, id object) { return indexOf(self, object); })
        .method("isEqualToArray:", [](id self, SEL, id other) { return isEqualToArray(self, other); })
        .method("isEqual:", [](id self, SEL, id other) { return isEqualToArray(self, other); })
        .method("hash", [](id self, SEL) { return static_cast<NSUInteger>(itemsOf(self).size()); })
        .method("componentsJoinedByString:", &joined)
        .method("arrayByAddingObject:",
                [](id self, SEL cmd, id object) {
                    requireObject(object, self, cmd);
                    std::vector<Retained> items = itemsOf(self);
                    items.emplace_back(object);
                    return objc_autorelease(newArray(arrayClass(), std::move(items)));
                })
        .method("valueForKey:", &valueForKey)
        .method("description", [](id self, SEL) { return fromQString(describeArray(self, 0)); })
        .method("copyWithZone:", [](id self, SEL, void*) { return objc_retain(self); })
        .method("mutableCopyWithZone:",
                [](id self, SEL, void*) { return newArray(mutableArrayClass(), itemsOf(self)); })
        .registerClass();
}

void insertObject(id self, SEL cmd, id object, NSUInteger index) {
    requireObject(object, self, cmd);
    auto& items = itemsOf(self);
    if (index > items.size())
        raiseBeyondBounds(self, cmd, index, items.size() + 1);
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(index), Retained(object));
}

// Keeps the elements not equal to `object`. The survivors are gathered first, so an isEqual: that
// raises leaves the array as it was; `object` is held meanwhile, in case only the array kept it.
void removeObject(id self, SEL, id object) {
    Retained held(object);
    std::vector<Retained> kept;
    for (const Retained& item : itemsOf(self))
        if (!isEqualObject(item.get(), object))
            kept.push_back(item);
    itemsOf(self).swap(kept);
}

void registerMutableArrayClass() {
    objc::ClassBuilder("NSMutableArray", "NSArray")
        .classMethod("arrayWithCapacity:",
                     [](id cls, SEL, NSUInteger capacity) {
                         return newAutoreleased(cls, "initWithCapacity:", capacity);
                     })
        .method("initWithCapacity:",
                [](id self, SEL, NSUInteger capacity) {
                    itemsOf(self).reserve(capacity);
                    return self;
                })
        .method("addObject:",
                [](id self, SEL cmd, id object) { insertObject(self, cmd, object, itemsOf(self).size()); })
        .method("insertObject:atIndex:", &insertObject)
        .method("addObjectsFromArray:",
                [](id self, SEL cmd, id array) {
                    std::vector<Retained> added = arrayArgument(array, self, cmd);
                    auto& items = itemsOf(self);
                    items.insert(items.end(), added.begin(), added.end());
                })
        .method("removeObjectAtIndex:",
                [](id self, SEL cmd, NSUInteger index) {
                    checkIndex(self, cmd, index);
                    itemsOf(self).erase(itemsOf(self).begin() + static_cast<std::ptrdiff_t>(index));
                })
        .method("removeLastObject",
                [](id self, SEL cmd) {
                    if (itemsOf(self).empty())
                        raiseBeyondBounds(self, cmd, 0, 0);
                    itemsOf(self).pop_back();
                })
        .method("removeObject:", &removeObject)
        .method("removeAllObjects", [](id self, SEL) { std::vector<Retained>().swap(itemsOf(self)); })
        .method("replaceObjectAtIndex:withObject:",
                [](id self, SEL cmd, NSUInteger index, id object) {
                    requireObject(object, self, cmd);
                    checkIndex(self, cmd, index);
                    itemsOf(self)[index] = Retained(object);
                })
        .method("copyWithZone:", [](id self, SEL, void*) { return newArray(arrayClass(), itemsOf(self)); })
        .registerClass();
}

} // namespace

void registerArrayClasses() {
    registerArrayClass();
    registerMutableArrayClass();
}

} // namespace cocoa::detail

namespace cocoa {

id makeNSArray(const std::vector<id>& objects) {
    return objc::send<id>(detail::arrayClass(), "arrayWithObjects:count:"_sel, objects.data(),
                          static_cast<NSUInteger>(objects.size()));
}

id makeNSArray(std::initializer_list<id> objects) {
    return makeNSArray(std::vector<id>(objects));
}

} // namespace cocoa
