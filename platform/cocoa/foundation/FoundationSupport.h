#pragma once

// What Foundation's classes offer the other stand-ins for writing methods: class look-ups, kind
// tests, Foundation's exception texts, and the text forms of ranges, geometry and numbers.

#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/objc/Types.h"

#include <string>

namespace cocoa {

// A registered class by name; raises when it is not (yet) registered, so a use before the loaders
// ran is an error instead of a silent nil.
Class requireClass(const char* name);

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

} // namespace cocoa
