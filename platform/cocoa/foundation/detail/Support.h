#pragma once

// What only Foundation's own classes share: the classes they create, and class factories. What the
// other stand-ins use too is in FoundationSupport.h.

#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/objc/MessageSend.h"

namespace cocoa::detail {

// The Foundation classes the implementations create, looked up once.
Class stringClass();
Class numberClass();
Class valueClass();
Class arrayClass();
Class mutableArrayClass();
Class dictionaryClass();
Class dataClass();

// What a class factory answers: `[[cls alloc] <init>...] autorelease`, through messages so that a
// subclass's initialisers take part. An initialiser that raises does not leak the new instance.
template <class... Args> id newAutoreleased(id cls, const char* init, Args... args) {
    id object = objc::send<id>(cls, "alloc"_sel);
    try {
        return objc_autorelease(objc::send<id>(object, init, args...));
    } catch (...) {
        objc_release(object);
        throw;
    }
}

} // namespace cocoa::detail
