#pragma once

// Creating CoreGraphics objects and reaching their storage. A reference of the wrong kind (a colour
// where a path is expected) raises NSInvalidArgumentException naming the function, instead of
// reading storage the object does not have.

#include "platform/objc/ClassBuilder.h"

namespace cocoa::cg {

// The registered class `name`, looked up once by the caller's static.
Class requireClass(const char* name);

bool isKind(id object, Class cls);

[[noreturn]] void raiseWrongKind(const char* function, id object, Class expected);

template <class T> T& storageOf(const objc::Ivars<T>& ivars, Class cls, id object, const char* function) {
    if (!isKind(object, cls))
        raiseWrongKind(function, object, cls);
    return ivars(object);
}

} // namespace cocoa::cg
