#pragma once

// Helpers the Foundation classes share: class look-ups, kind tests and Foundation's error texts.

#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/objc/MessageSend.h"

#include <string>

namespace cocoa::detail {

// A registered class by name; raises when it is not (yet) registered, so a use before the loaders
// ran is an error instead of a silent nil.
Class requireClass(const char* name);

// The Foundation classes the implementations create, looked up once.
Class stringClass();
Class numberClass();
Class valueClass();
Class arrayClass();
Class mutableArrayClass();
Class dictionaryClass();
Class dataClass();

// isKindOfClass: without a message (the class chain is walked directly).
bool isKind(id object, Class cls);

// Raises `exception` with Foundation's text for a method: "*** -[NSArray objectAtIndex:]: <text>"
// (or "+[" for a class receiver).
[[noreturn]] void raiseInMethod(const char* exception, id self, SEL cmd, const std::string& text);

// Raises NSInvalidArgumentException "...: nil argument" when `argument` is nil.
void requireArgument(id argument, id self, SEL cmd);

// Whether `range` lies within [0, length], without overflowing.
constexpr bool rangeFits(NSRange range, NSUInteger length) {
    return range.location <= length && range.length <= length - range.location;
}

// Text forms of ranges and geometry (NSGeometry.cpp): "{2, 5}", "{1.5, 2}", "{{0, 0}, {10, 20}}".
std::string describeRange(NSRange range);
std::string describePoint(NSPoint point);
std::string describeSize(NSSize size);
std::string describeRect(NSRect rect);

// The shortest text that reads back as the same number ("0.1", "100", "1e+20").
std::string shortestText(double value);
std::string shortestText(float value);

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
