// NSNumber: a signed, unsigned or floating value with the Objective-C type code of the kind it was
// made with. Numbers of different kinds compare by value (1, 1.0 and YES are equal and hash alike).
// Booleans are the two shared instances of "__NSCFBoolean", which are never deallocated.

#include "platform/cocoa/foundation/NSNumber.h"

#include "platform/cocoa/foundation/NSObjCRuntime.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/detail/Registration.h"
#include "platform/cocoa/foundation/detail/Support.h"
#include "platform/objc/ObjC.h"

#include <cmath>
#include <limits>
#include <type_traits>
#include <variant>

namespace cocoa::detail {

namespace {

struct NumberStorage {
    char type[2] = { 'i', '\0' }; // the objCType string
    std::variant<long long, unsigned long long, double> value { 0LL };
};

objc::Ivars<NumberStorage> s_number;

template <class T> decltype(NumberStorage::value) stored(T value) {
    if constexpr (std::is_floating_point_v<T>)
        return static_cast<double>(value);
    else if constexpr (std::is_signed_v<T>)
        return static_cast<long long>(value);
    else
        return static_cast<unsigned long long>(value);
}

template <char Code, class T> id initNumber(id self, T value) {
    NumberStorage& storage = s_number(self);
    storage.type[0] = Code;
    storage.value = stored(value);
    return self;
}

// A floating value converted to an integer kind: truncated, saturated at the kind's limits, NaN 0.
template <class T> T fromDouble(double value) {
    if constexpr (std::is_floating_point_v<T>) {
        return static_cast<T>(value);
    } else {
        if (std::isnan(value))
            return 0;
        if (value <= static_cast<double>(std::numeric_limits<T>::min()))
            return std::numeric_limits<T>::min();
        if (value >= static_cast<double>(std::numeric_limits<T>::max()))
            return std::numeric_limits<T>::max();
        return static_cast<T>(value);
    }
}

template <class T> T valueAs(id self) {
    return std::visit(
        [](auto value) -> T {
            if constexpr (std::is_same_v<decltype(value), double>)
                return fromDouble<T>(value);
            else
                return static_cast<T>(value);
        },
        s_number(self).value);
}

bool isFloating(id number) {
    return std::holds_alternative<double>(s_number(number).value);
}

__int128 integerOf(id number) {
    return std::visit([](auto value) { return static_cast<__int128>(value); }, s_number(number).value);
}

long double extendedOf(id number) {
    return std::visit([](auto value) { return static_cast<long double>(value); }, s_number(number).value);
}

// Integers compare exactly; a floating value against anything compares in long double, which holds
// every 64-bit integer exactly. NaN equals NaN and sorts first, so ordering stays total.
NSComparisonResult compareNumbers(id a, id b) {
    auto order = [](auto x, auto y) {
        return x < y ? NSOrderedAscending : x > y ? NSOrderedDescending : NSOrderedSame;
    };
    if (!isFloating(a) && !isFloating(b))
        return order(integerOf(a), integerOf(b));
    long double x = extendedOf(a);
    long double y = extendedOf(b);
    if (std::isnan(x) || std::isnan(y))
        return order(!std::isnan(x), !std::isnan(y));
    return order(x, y);
}

// Equal numbers hash alike: a floating value that is a whole number in 64-bit range hashes as that
// integer.
NSUInteger hashNumber(id number) {
    __int128 whole = 0;
    if (isFloating(number)) {
        double value = std::get<double>(s_number(number).value);
        if (std::isnan(value))
            return 0x7ff8;
        if (value != std::trunc(value) || std::fabs(value) >= 18446744073709551616.0)
            return std::hash<double>()(value);
        whole = static_cast<__int128>(value);
    } else {
        whole = integerOf(number);
    }
    auto bits = static_cast<unsigned __int128>(whole);
    return static_cast<NSUInteger>(bits) * 0x9e3779b97f4a7c15ull ^ static_cast<NSUInteger>(bits >> 64);
}

id numberArgument(id number, id self, SEL cmd) {
    requireArgument(number, self, cmd);
    if (!isKind(number, numberClass()))
        raiseInMethod(objc::kInvalidArgumentException, self, cmd,
                      std::string("argument is an instance of ") + object_getClassName(number) +
                          ", not a number");
    return number;
}

std::string numberText(id self) {
    const NumberStorage& storage = s_number(self);
    if (storage.type[0] == 'f')
        return shortestText(static_cast<float>(std::get<double>(storage.value)));
    return std::visit(
        [](auto value) {
            if constexpr (std::is_same_v<decltype(value), double>)
                return shortestText(value);
            else
                return std::to_string(value);
        },
        storage.value);
}

// One kind of number: its class factory, initialiser and getter. The factory fills the new
// instance itself rather than sending the initialiser: the kind is fixed by the factory.
template <class T, char Code>
void addKind(objc::ClassBuilder& builder, const char* factory, const char* init, const char* getter) {
    builder
        .classMethod(factory,
                     [](id cls, SEL, T value) {
                         return objc_autorelease(initNumber<Code>(objc::send<id>(cls, "alloc"_sel), value));
                     })
        .method(init, [](id self, SEL, T value) { return initNumber<Code>(self, value); })
        .method(getter, [](id self, SEL) { return valueAs<T>(self); });
}

Class booleanClass() {
    static Class cls = requireClass("__NSCFBoolean");
    return cls;
}

id sharedBoolean(BOOL value) {
    static id no = initNumber<'c'>(class_createInstance(booleanClass(), 0), 0);
    static id yes = initNumber<'c'>(class_createInstance(booleanClass(), 0), 1);
    return value ? yes : no;
}

void registerNumberClass() {
    objc::ClassBuilder builder("NSNumber", "NSValue");
    builder.storage(s_number);
    addKind<char, 'c'>(builder, "numberWithChar:", "initWithChar:", "charValue");
    addKind<unsigned char, 'C'>(builder,
                                "numberWithUnsignedChar:", "initWithUnsignedChar:", "unsignedCharValue");
    addKind<short, 's'>(builder, "numberWithShort:", "initWithShort:", "shortValue");
    addKind<unsigned short, 'S'>(builder,
                                 "numberWithUnsignedShort:", "initWithUnsignedShort:", "unsignedShortValue");
    addKind<int, 'i'>(builder, "numberWithInt:", "initWithInt:", "intValue");
    addKind<unsigned, 'I'>(builder, "numberWithUnsignedInt:", "initWithUnsignedInt:", "unsignedIntValue");
    addKind<long, 'q'>(builder, "numberWithLong:", "initWithLong:", "longValue");
    addKind<unsigned long, 'Q'>(builder,
                                "numberWithUnsignedLong:", "initWithUnsignedLong:", "unsignedLongValue");
    addKind<long long, 'q'>(builder, "numberWithLongLong:", "initWithLongLong:", "longLongValue");
    addKind<unsigned long long, 'Q'>(
        builder, "numberWithUnsignedLongLong:", "initWithUnsignedLongLong:", "unsignedLongLongValue");
    addKind<NSInteger, 'q'>(builder, "numberWithInteger:", "initWithInteger:", "integerValue");
    addKind<NSUInteger, 'Q'>(
        builder, "numberWithUnsignedInteger:", "initWithUnsignedInteger:", "unsignedIntegerValue");
    addKind<float, 'f'>(builder, "numberWithFloat:", "initWithFloat:", "floatValue");
    addKind<double, 'd'>(builder, "numberWithDouble:", "initWithDouble:", "doubleValue");
    builder.classMethod("numberWithBool:", [](id, SEL, BOOL value) { return sharedBoolean(value); })
        .method("initWithBool:",
                [](id self, SEL, BOOL value) {
                    objc_release(self);
                    return sharedBoolean(value);
                })
        .method("boolValue", [](id self, SEL) { return BOOL(valueAs<double>(self) != 0); })
        .method("objCType", [](id self, SEL) { return static_cast<const char*>(s_number(self).type); })
        .method("stringValue", [](id self, SEL) { return makeNSString(numberText(self)); })
        .method("description", [](id self, SEL) { return makeNSString(numberText(self)); })
        .method("compare:", [](id self, SEL cmd,
                               id other) { return compareNumbers(self, numberArgument(other, self, cmd)); })
        .method("isEqualToNumber:",
                [](id self, SEL, id other) {
                    return BOOL(isKind(other, numberClass()) && compareNumbers(self, other) == NSOrderedSame);
                })
        .method("isEqual:",
                [](id self, SEL, id other) {
                    return BOOL(isKind(other, numberClass()) && compareNumbers(self, other) == NSOrderedSame);
                })
        .method("hash", [](id self, SEL) { return hashNumber(self); })
        .method("copyWithZone:", [](id self, SEL, void*) { return objc_retain(self); })
        .registerClass();
}

// The two booleans live for the whole process: retain and release do nothing.
void registerBooleanClass() {
    objc::ClassBuilder("__NSCFBoolean", "NSNumber")
        .method("retain", [](id self, SEL) { return self; })
        .method("release", [](id, SEL) {})
        .method("autorelease", [](id self, SEL) { return self; })
        .method("retainCount", [](id, SEL) { return NSUIntegerMax; })
        .registerClass();
}

} // namespace

void registerNumberClasses() {
    registerNumberClass();
    registerBooleanClass();
}

} // namespace cocoa::detail

namespace cocoa {

namespace {

template <class T> id box(const char* factory, T value) {
    return objc::send<id>(detail::numberClass(), factory, value);
}

} // namespace

id makeNSNumber(bool value) {
    return box("numberWithBool:", BOOL(value));
}
id makeNSNumber(signed char value) {
    return box("numberWithBool:", BOOL(value != 0));
}
id makeNSNumber(char value) {
    return box("numberWithChar:", value);
}
id makeNSNumber(unsigned char value) {
    return box("numberWithUnsignedChar:", value);
}
id makeNSNumber(short value) {
    return box("numberWithShort:", value);
}
id makeNSNumber(unsigned short value) {
    return box("numberWithUnsignedShort:", value);
}
id makeNSNumber(int value) {
    return box("numberWithInt:", value);
}
id makeNSNumber(unsigned int value) {
    return box("numberWithUnsignedInt:", value);
}
id makeNSNumber(long value) {
    return box("numberWithLong:", value);
}
id makeNSNumber(unsigned long value) {
    return box("numberWithUnsignedLong:", value);
}
id makeNSNumber(long long value) {
    return box("numberWithLongLong:", value);
}
id makeNSNumber(unsigned long long value) {
    return box("numberWithUnsignedLongLong:", value);
}
id makeNSNumber(float value) {
    return box("numberWithFloat:", value);
}
id makeNSNumber(double value) {
    return box("numberWithDouble:", value);
}

} // namespace cocoa
