// NSObject, the root class: allocation, reference counting, introspection and dynamic sends.
// Foundation adds the members that answer strings (`description`, `className`, `valueForKey:`).

#include "platform/objc/ClassBuilder.h"
#include "platform/objc/Exception.h"
#include "platform/objc/Loader.h"
#include "platform/objc/MessageSend.h"
#include "platform/objc/RespondsFilter.h"
#include "platform/objc/detail/ClassData.h"

#include <limits>

namespace {

void release(id self, SEL) {
    std::uintptr_t previous = self->refs.fetch_sub(1, std::memory_order_acq_rel);
    if (previous == 1) {
        objc_msgSend<void>(self, "dealloc"_sel);
    } else if (previous == 0) {
        self->refs.store(0);
        objc::raise(objc::kInternalInconsistencyException,
                    std::string("-[") + object_getClassName(self) +
                        " release]: object over-released while deallocating");
    }
}

void dealloc(id self, SEL) {
    objc_destructInstance(self);
    objc::detail::reclaimInstance(self);
}

BOOL isKindOfClass(id self, SEL, Class cls) {
    for (Class k = object_getClass(self); k; k = k->superclass)
        if (k == cls)
            return YES;
    return NO;
}

// Instances ask their class's chain, class objects their own chain.
BOOL conformsToProtocol(id self, SEL, Protocol* protocol) {
    Class start = class_isMetaClass(self->isa) ? reinterpret_cast<Class>(self) : self->isa;
    for (Class k = start; k; k = k->superclass)
        if (class_conformsToProtocol(k, protocol))
            return YES;
    return NO;
}

// performSelector: answers the object the method returns, or nil for a method that returns nothing.
template <class... Objects> id perform(id self, SEL selector, Objects... objects) {
    Method method = class_getInstanceMethod(object_getClass(self), selector);
    if (!method)
        objc::detail::raiseUnrecognized(self, selector);
    if (objc::detail::currentImplementation(method).signature == objc::kSignatureHash<void, Objects...>) {
        objc_msgSend<void>(self, selector, objects...);
        return nil;
    }
    return objc_msgSend<id>(self, selector, objects...);
}

void registerRootClass() {
    objc::ClassBuilder("NSObject", nullptr)
        .classMethod("alloc",
                     [](id cls, SEL) { return class_createInstance(reinterpret_cast<Class>(cls), 0); })
        .classMethod("allocWithZone:",
                     [](id cls, SEL, void*) { return class_createInstance(reinterpret_cast<Class>(cls), 0); })
        .classMethod("new",
                     [](id cls, SEL) {
                         id object = objc_msgSend<id>(cls, "alloc"_sel);
                         return objc_msgSend<id>(object, "init"_sel);
                     })
        .classMethod("class", [](id self, SEL) { return reinterpret_cast<Class>(self); })
        .classMethod("superclass", [](id self, SEL) { return reinterpret_cast<Class>(self)->superclass; })
        .classMethod("retain", [](id self, SEL) { return self; })
        .classMethod("release", [](id, SEL) {})
        .classMethod("autorelease", [](id self, SEL) { return self; })
        .classMethod("retainCount", [](id, SEL) { return std::numeric_limits<NSUInteger>::max(); })
        .classMethod("instancesRespondToSelector:",
                     [](id self, SEL, SEL selector) {
                         return objc::instancesRespond(reinterpret_cast<Class>(self), selector);
                     })
        .classMethod("isSubclassOfClass:",
                     [](id self, SEL, Class other) {
                         for (Class k = reinterpret_cast<Class>(self); k; k = k->superclass)
                             if (k == other)
                                 return YES;
                         return NO;
                     })
        .method("init", [](id self, SEL) { return self; })
        .method("dealloc", &dealloc)
        .method("retain",
                [](id self, SEL) {
                    self->refs.fetch_add(1, std::memory_order_relaxed);
                    return self;
                })
        .method("release", &release)
        .method("autorelease",
                [](id self, SEL) {
                    objc::detail::addToAutoreleasePool(self);
                    return self;
                })
        .method("retainCount", [](id self, SEL) { return static_cast<NSUInteger>(self->refs.load()); })
        .method("self", [](id self, SEL) { return self; })
        .method("class", [](id self, SEL) { return object_getClass(self); })
        .method("superclass", [](id self, SEL) { return object_getClass(self)->superclass; })
        .method("copy", [](id self, SEL) { return objc_msgSend<id>(self, "copyWithZone:"_sel, nil); })
        .method("mutableCopy",
                [](id self, SEL) { return objc_msgSend<id>(self, "mutableCopyWithZone:"_sel, nil); })
        .method("isKindOfClass:", &isKindOfClass)
        .method("isMemberOfClass:",
                [](id self, SEL, Class cls) { return object_getClass(self) == cls ? YES : NO; })
        .method("respondsToSelector:",
                [](id self, SEL, SEL selector) { return objc::instancesRespond(self->isa, selector); })
        .method("conformsToProtocol:", &conformsToProtocol)
        .method("isEqual:", [](id self, SEL, id other) { return self == other ? YES : NO; })
        .method("hash", [](id self, SEL) { return reinterpret_cast<NSUInteger>(self); })
        .method("isProxy", [](id, SEL) { return NO; })
        .method("performSelector:", [](id self, SEL, SEL selector) { return perform(self, selector); })
        .method("performSelector:withObject:",
                [](id self, SEL, SEL selector, id object) { return perform(self, selector, object); })
        .method("performSelector:withObject:withObject:",
                [](id self, SEL, SEL selector, id first, id second) {
                    return perform(self, selector, first, second);
                })
        .registerClass();
}

objc::ClassLoader s_rootClassLoader { objc::LoadOrder::Root, &registerRootClass };

} // namespace
