// NSValue: one structure of a known kind, kept as its bytes with its Objective-C encoding. Reading it
// back as another kind raises instead of reinterpreting the bytes.

#include "platform/cocoa/foundation/NSValue.h"

#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/detail/Registration.h"
#include "platform/cocoa/foundation/detail/Support.h"
#include "platform/objc/ObjC.h"

#include <cstring>
#include <string_view>
#include <vector>

namespace cocoa::detail {

namespace {

struct ValueStorage {
    std::string encoding;
    std::vector<unsigned char> bytes;
    std::string (*describe)(const void* bytes) = nullptr;
};

objc::Ivars<ValueStorage> s_value;

template <class T> T read(const void* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// The selectors and text form of each kind of structure an NSValue holds.
template <class T> struct Kind;

template <> struct Kind<NSRect> {
    static constexpr const char* factory = "valueWithRect:";
    static constexpr const char* init = "initWithRect:";
    static constexpr const char* getter = "rectValue";
    static std::string text(const NSRect& r) { return "NSRect: " + describeRect(r); }
};
template <> struct Kind<NSPoint> {
    static constexpr const char* factory = "valueWithPoint:";
    static constexpr const char* init = "initWithPoint:";
    static constexpr const char* getter = "pointValue";
    static std::string text(const NSPoint& p) { return "NSPoint: " + describePoint(p); }
};
template <> struct Kind<NSSize> {
    static constexpr const char* factory = "valueWithSize:";
    static constexpr const char* init = "initWithSize:";
    static constexpr const char* getter = "sizeValue";
    static std::string text(const NSSize& s) { return "NSSize: " + describeSize(s); }
};
template <> struct Kind<NSRange> {
    static constexpr const char* factory = "valueWithRange:";
    static constexpr const char* init = "initWithRange:";
    static constexpr const char* getter = "rangeValue";
    static std::string text(const NSRange& r) { return "NSRange: " + describeRange(r); }
};
template <> struct Kind<NSEdgeInsets> {
    static constexpr const char* factory = "valueWithEdgeInsets:";
    static constexpr const char* init = "initWithEdgeInsets:";
    static constexpr const char* getter = "edgeInsetsValue";
    static std::string text(const NSEdgeInsets& e) {
        return "NSEdgeInsets: {" + shortestText(e.top) + ", " + shortestText(e.left) + ", " +
               shortestText(e.bottom) + ", " + shortestText(e.right) + "}";
    }
};

template <class T> std::string describeAs(const void* bytes) {
    return Kind<T>::text(read<T>(bytes));
}

template <class T> id initWith(id self, const T& value) {
    ValueStorage& storage = s_value(self);
    storage.encoding = objc::encodingOf<T>();
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    storage.bytes.assign(bytes, bytes + sizeof value);
    storage.describe = &describeAs<T>;
    return self;
}

template <class T> T storedValueAs(id self, SEL cmd) {
    const ValueStorage& storage = s_value(self);
    std::string wanted = objc::encodingOf<T>();
    if (storage.encoding != wanted)
        raiseInMethod(objc::kInvalidArgumentException, self, cmd,
                      "the value holds \"" + storage.encoding + "\", not \"" + wanted + "\"");
    return read<T>(storage.bytes.data());
}

template <class T> void addValueKind(objc::ClassBuilder& builder) {
    builder
        .classMethod(Kind<T>::factory,
                     [](id cls, SEL, T value) { return newAutoreleased(cls, Kind<T>::init, value); })
        .method(Kind<T>::init, [](id self, SEL, T value) { return initWith(self, value); })
        .method(Kind<T>::getter, [](id self, SEL cmd) { return storedValueAs<T>(self, cmd); });
}

BOOL isEqualToValue(id self, id other) {
    if (self == other)
        return YES;
    if (!isKind(other, valueClass()))
        return NO;
    const ValueStorage& mine = s_value(self);
    const ValueStorage& theirs = s_value(other);
    return BOOL(!mine.encoding.empty() && mine.encoding == theirs.encoding && mine.bytes == theirs.bytes);
}

NSUInteger hashOfBytes(id self) {
    return std::hash<std::string_view>()(std::string_view(
        reinterpret_cast<const char*>(s_value(self).bytes.data()), s_value(self).bytes.size()));
}

template <class T> id makeValue(const T& value) {
    return objc::send<id>(valueClass(), Kind<T>::factory, value);
}

} // namespace

void registerValueClass() {
    objc::ClassBuilder builder("NSValue", "NSObject");
    builder.storage(s_value).conforms("NSCopying");
    addValueKind<NSRect>(builder);
    addValueKind<NSPoint>(builder);
    addValueKind<NSSize>(builder);
    addValueKind<NSRange>(builder);
    addValueKind<NSEdgeInsets>(builder);
    builder.method("objCType", [](id self, SEL) { return s_value(self).encoding.c_str(); })
        .method("isEqualToValue:", [](id self, SEL, id other) { return isEqualToValue(self, other); })
        .method("isEqual:", [](id self, SEL, id other) { return isEqualToValue(self, other); })
        .method("hash", [](id self, SEL) { return hashOfBytes(self); })
        .method("description",
                [](id self, SEL) {
                    auto describe = s_value(self).describe;
                    return describe ? makeNSString(describe(s_value(self).bytes.data())) : makeNSString("<>");
                })
        .method("copyWithZone:", [](id self, SEL, void*) { return objc_retain(self); })
        .registerClass();
}

} // namespace cocoa::detail

namespace cocoa {

id makeNSValue(NSRect rect) {
    return detail::makeValue(rect);
}
id makeNSValue(NSPoint point) {
    return detail::makeValue(point);
}
id makeNSValue(NSSize size) {
    return detail::makeValue(size);
}
id makeNSValue(NSRange range) {
    return detail::makeValue(range);
}
id makeNSValue(NSEdgeInsets insets) {
    return detail::makeValue(insets);
}

} // namespace cocoa
