#pragma once

// A range of indexes in a string, an array or bytes, passed by value in messages.

#include "platform/cocoa/foundation/NSObjCRuntime.h"
#include "platform/objc/TypeEncoding.h"

struct NSRange {
    NSUInteger location;
    NSUInteger length;
    bool operator==(const NSRange&) const = default;
};

using NSRangePointer = NSRange*;

template <> struct objc::StructEncoding<NSRange> {
    static constexpr const char* encoding = "{_NSRange=QQ}";
    static constexpr const char* kinds = "{88}";
};

constexpr NSRange NSMakeRange(NSUInteger location, NSUInteger length) {
    return NSRange { location, length };
}

constexpr NSUInteger NSMaxRange(NSRange range) {
    return range.location + range.length;
}

constexpr bool NSEqualRanges(NSRange a, NSRange b) {
    return a == b;
}

constexpr bool NSLocationInRange(NSUInteger location, NSRange range) {
    return location >= range.location && location - range.location < range.length;
}

// The text form "{location, length}" (an autoreleased NSString).
id NSStringFromRange(NSRange range);
