#pragma once

// What NSObject's `respondsToSelector:` and `instancesRespondToSelector:` answer: the method cache's
// answer (a miss included), narrowed by a filter the platform may install. The platform uses the
// filter for selectors newer than the system it reports. Each method cache entry keeps the answer
// until `respondsFilterChanged` or until the entry takes another method, so a repeated question, a
// miss included, costs the send of respondsToSelector: and one more probe, and takes no lock.

#include "platform/objc/Types.h"
#include "platform/objc/detail/MethodCache.h"

namespace objc {

// Asked with the class whose method table holds the method that answers (for class methods, a
// metaclass). It runs without any runtime lock held.
using RespondsFilter = bool (*)(Class implementer, SEL selector);

void setRespondsFilter(RespondsFilter filter);

// Drops every cached answer; call after anything the filter reads has changed.
void respondsFilterChanged();

// Whether instances of `cls` respond to `selector`, filter included.
inline BOOL instancesRespond(Class cls, SEL selector) {
    return cls && selector ? detail::cachedResponds(cls, selector) : NO;
}

// What NSClassFromString finds: a class the filter refuses (by name) is not there, as a class newer
// than the running system is not. The runtime's own look-ups (objc_getClass, building classes) are
// not filtered. It runs without any runtime lock held.
using ClassFilter = bool (*)(const char* className);

void setClassFilter(ClassFilter filter);
bool passesClassFilter(const char* className);

} // namespace objc
