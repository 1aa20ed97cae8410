#pragma once

// Points, sizes and rectangles in doubles, as CoreGraphics and AppKit pass them by value, with the
// encodings the runtime checks sends against.

#include "platform/cocoa/foundation/NSRange.h"
#include "platform/objc/TypeEncoding.h"

struct CGPoint {
    CGFloat x;
    CGFloat y;
    bool operator==(const CGPoint&) const = default;
};

struct CGSize {
    CGFloat width;
    CGFloat height;
    bool operator==(const CGSize&) const = default;
};

struct CGRect {
    CGPoint origin;
    CGSize size;
    bool operator==(const CGRect&) const = default;
};

struct NSEdgeInsets {
    CGFloat top;
    CGFloat left;
    CGFloat bottom;
    CGFloat right;
    bool operator==(const NSEdgeInsets&) const = default;
};

struct CGAffineTransform {
    CGFloat a, b, c, d;
    CGFloat tx, ty;
    bool operator==(const CGAffineTransform&) const = default;
};

using NSPoint = CGPoint;
using NSSize = CGSize;
using NSRect = CGRect;

template <> struct objc::StructEncoding<CGPoint> {
    static constexpr const char* encoding = "{CGPoint=dd}";
    static constexpr const char* kinds = "{dd}";
};
template <> struct objc::StructEncoding<CGSize> {
    static constexpr const char* encoding = "{CGSize=dd}";
    static constexpr const char* kinds = "{dd}";
};
template <> struct objc::StructEncoding<CGRect> {
    static constexpr const char* encoding = "{CGRect={CGPoint=dd}{CGSize=dd}}";
    static constexpr const char* kinds = "{dddd}";
};
template <> struct objc::StructEncoding<NSEdgeInsets> {
    static constexpr const char* encoding = "{NSEdgeInsets=dddd}";
    static constexpr const char* kinds = "{dddd}";
};
template <> struct objc::StructEncoding<CGAffineTransform> {
    static constexpr const char* encoding = "{CGAffineTransform=dddddd}";
    static constexpr const char* kinds = "{dddddd}";
};

// Making and comparing

constexpr CGPoint CGPointMake(CGFloat x, CGFloat y) {
    return CGPoint { x, y };
}
constexpr CGSize CGSizeMake(CGFloat width, CGFloat height) {
    return CGSize { width, height };
}
constexpr CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat width, CGFloat height) {
    return CGRect { { x, y }, { width, height } };
}
constexpr NSPoint NSMakePoint(CGFloat x, CGFloat y) {
    return CGPointMake(x, y);
}
constexpr NSSize NSMakeSize(CGFloat width, CGFloat height) {
    return CGSizeMake(width, height);
}
constexpr NSRect NSMakeRect(CGFloat x, CGFloat y, CGFloat width, CGFloat height) {
    return CGRectMake(x, y, width, height);
}
constexpr NSEdgeInsets NSEdgeInsetsMake(CGFloat top, CGFloat left, CGFloat bottom, CGFloat right) {
    return NSEdgeInsets { top, left, bottom, right };
}

inline constexpr CGPoint CGPointZero {};
inline constexpr CGSize CGSizeZero {};
inline constexpr CGRect CGRectZero {};
inline constexpr NSPoint NSZeroPoint {};
inline constexpr NSSize NSZeroSize {};
inline constexpr NSRect NSZeroRect {};
inline constexpr NSEdgeInsets NSEdgeInsetsZero {};
inline constexpr CGAffineTransform CGAffineTransformIdentity { 1, 0, 0, 1, 0, 0 };

constexpr bool NSEqualPoints(NSPoint a, NSPoint b) {
    return a == b;
}
constexpr bool NSEqualSizes(NSSize a, NSSize b) {
    return a == b;
}
constexpr bool NSEqualRects(NSRect a, NSRect b) {
    return a == b;
}
constexpr bool CGPointEqualToPoint(CGPoint a, CGPoint b) {
    return a == b;
}
constexpr bool CGSizeEqualToSize(CGSize a, CGSize b) {
    return a == b;
}
constexpr bool CGRectEqualToRect(CGRect a, CGRect b) {
    return a == b;
}

// Edges of a rectangle whose size is not negative

constexpr CGFloat NSMinX(NSRect r) {
    return r.origin.x;
}
constexpr CGFloat NSMinY(NSRect r) {
    return r.origin.y;
}
constexpr CGFloat NSMaxX(NSRect r) {
    return r.origin.x + r.size.width;
}
constexpr CGFloat NSMaxY(NSRect r) {
    return r.origin.y + r.size.height;
}
constexpr CGFloat NSMidX(NSRect r) {
    return r.origin.x + r.size.width / 2;
}
constexpr CGFloat NSMidY(NSRect r) {
    return r.origin.y + r.size.height / 2;
}
constexpr CGFloat NSWidth(NSRect r) {
    return r.size.width;
}
constexpr CGFloat NSHeight(NSRect r) {
    return r.size.height;
}

constexpr bool NSIsEmptyRect(NSRect r) {
    return !(r.size.width > 0 && r.size.height > 0);
}
// Half-open, as AppKit's hit tests in unflipped coordinates.
constexpr bool NSPointInRect(NSPoint p, NSRect r) {
    return p.x >= NSMinX(r) && p.x < NSMaxX(r) && p.y >= NSMinY(r) && p.y < NSMaxY(r);
}
constexpr NSRect NSInsetRect(NSRect r, CGFloat dx, CGFloat dy) {
    return NSMakeRect(r.origin.x + dx, r.origin.y + dy, r.size.width - 2 * dx, r.size.height - 2 * dy);
}
constexpr NSRect NSOffsetRect(NSRect r, CGFloat dx, CGFloat dy) {
    return NSMakeRect(r.origin.x + dx, r.origin.y + dy, r.size.width, r.size.height);
}

// Text forms as AppKit prints them, "{{x, y}, {w, h}}" (autoreleased NSStrings).
id NSStringFromPoint(NSPoint point);
id NSStringFromSize(NSSize size);
id NSStringFromRect(NSRect rect);
