#pragma once

// CoreFoundation's basic types and the reference counting every CoreFoundation object shares.
// "Create" and "Copy" functions hand the caller one reference, which CFRelease gives back; "Get"
// functions do not.

#include "platform/objc/Types.h"

using CFTypeRef = const void*;
using CFStringRef = id;
using CFMutableStringRef = id;
using CFURLRef = id;
using CFArrayRef = id;
using CFDictionaryRef = id;
using CFAllocatorRef = id;
using CFIndex = long;
using CFHashCode = unsigned long;
using Boolean = unsigned char;

// The only allocator there is.
inline constexpr CFAllocatorRef kCFAllocatorDefault = nullptr;

// Both raise NSInvalidArgumentException for NULL, where CoreFoundation would crash.
CFTypeRef CFRetain(CFTypeRef object);
void CFRelease(CFTypeRef object);
CFIndex CFGetRetainCount(CFTypeRef object);
// isEqual: of the first; two NULLs are equal.
Boolean CFEqual(CFTypeRef first, CFTypeRef second);

namespace cocoa {

// An NSString that lives for the whole process, one per text: what CoreFoundation's constant
// strings are. Thread-safe.
id constantString(const char* text);

// A string constant of a framework, made on first use (never during static initialisation, before
// the runtime's classes are loaded). Converts to the CFStringRef the C functions take.
struct ConstantString {
    const char* text;
    operator id() const { return constantString(text); }
};

} // namespace cocoa
