// What Foundation adds to NSObject: text forms and key-value reading.
//
// `valueForKey:` finds the accessor as Foundation does (getKey, key, isKey, _key), calls it with the
// send its real signature asks for and boxes the result: objects as they are, booleans as the shared
// boolean numbers, other scalars as NSNumbers of their kind, geometry and ranges as NSValues.

#include "platform/cocoa/foundation/NSGeometry.h"
#include "platform/cocoa/foundation/NSNumber.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/NSValue.h"
#include "platform/cocoa/foundation/detail/Registration.h"
#include "platform/cocoa/foundation/detail/Support.h"
#include "platform/objc/ObjC.h"

#include <cctype>
#include <cstdio>
#include <string>
#include <type_traits>

namespace cocoa::detail {

namespace {

std::string address(id object) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", static_cast<void*>(object));
    return text;
}

id objectResult(id self, SEL getter) {
    return objc_msgSend<id>(self, getter);
}

// Structures go into NSValues, scalars into NSNumbers.
template <class T> id boxedResult(id self, SEL getter) {
    if constexpr (std::is_class_v<T>)
        return makeNSValue(objc_msgSend<T>(self, getter));
    else
        return makeNSNumber(objc_msgSend<T>(self, getter));
}

// How to call and box an accessor, by the encoding of its result.
struct Boxer {
    std::string (*encoding)();
    id (*call)(id self, SEL getter);
};

const Boxer kBoxers[] = {
    { &objc::encodingOf<id>, &objectResult },
    { &objc::encodingOf<Class>, &objectResult },
    { &objc::encodingOf<BOOL>, &boxedResult<bool> }, // "c": a BOOL in this runtime, so a boolean
    { &objc::encodingOf<bool>, &boxedResult<bool> },
    { &objc::encodingOf<unsigned char>, &boxedResult<unsigned char> },
    { &objc::encodingOf<short>, &boxedResult<short> },
    { &objc::encodingOf<unsigned short>, &boxedResult<unsigned short> },
    { &objc::encodingOf<int>, &boxedResult<int> },
    { &objc::encodingOf<unsigned>, &boxedResult<unsigned> },
    { &objc::encodingOf<long long>, &boxedResult<long long> },
    { &objc::encodingOf<unsigned long long>, &boxedResult<unsigned long long> },
    { &objc::encodingOf<float>, &boxedResult<float> },
    { &objc::encodingOf<double>, &boxedResult<double> },
    { &objc::encodingOf<NSRect>, &boxedResult<NSRect> },
    { &objc::encodingOf<NSPoint>, &boxedResult<NSPoint> },
    { &objc::encodingOf<NSSize>, &boxedResult<NSSize> },
    { &objc::encodingOf<NSRange>, &boxedResult<NSRange> },
    { &objc::encodingOf<NSEdgeInsets>, &boxedResult<NSEdgeInsets> },
};

id callAccessor(id self, SEL getter, Method method) {
    std::string signature = objc::methodSignature(method);
    for (const Boxer& boxer : kBoxers) {
        std::string result = boxer.encoding();
        if (signature.compare(0, result.size() + 2, result + "@:") == 0)
            return boxer.call(self, getter);
    }
    raiseInMethod(objc::kInvalidArgumentException, self, "valueForKey:"_sel,
                  std::string("the accessor ") + sel_getName(getter) + " answers \"" + signature +
                      "\", which key-value coding cannot box");
}

id objectValueForKey(id self, SEL, id key) {
    std::string name = toStdString(key);
    if (!name.empty()) {
        std::string capitalized = name;
        capitalized[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(capitalized[0])));
        for (const std::string& candidate : { "get" + capitalized, name, "is" + capitalized, "_" + name }) {
            SEL getter = sel_registerName(candidate.c_str());
            if (Method method = class_getInstanceMethod(object_getClass(self), getter))
                return callAccessor(self, getter, method);
        }
    }
    return objc::send<id>(self, "valueForUndefinedKey:"_sel, key);
}

id valueForUndefinedKey(id self, SEL, id key) {
    objc::raise(objc::kUndefinedKeyException,
                std::string("[<") + object_getClassName(self) + " " + address(self) +
                    "> valueForUndefinedKey:]: this class is not key value coding-compliant for the key " +
                    (key ? toStdString(key) : std::string("(null)")) + ".");
}

id className(id self, SEL) {
    return makeNSString(object_getClassName(self));
}

id classSideName(id cls, SEL) {
    return makeNSString(class_getName(reinterpret_cast<Class>(cls)));
}

} // namespace

void registerObjectAdditions() {
    objc::ClassBuilder::extend("NSObject")
        .method("description",
                [](id self, SEL) {
                    // Appended, not added: GCC 12's optimiser takes a chain of + for an overlapping copy.
                    std::string text = "<";
                    text.append(object_getClassName(self)).append(": ").append(address(self)).append(">");
                    return makeNSString(text);
                })
        .method("debugDescription", [](id self, SEL) { return objc::send<id>(self, "description"_sel); })
        .method("className", &className)
        .method("valueForKey:", &objectValueForKey)
        .method("valueForUndefinedKey:", &valueForUndefinedKey)
        .classMethod("description", &classSideName)
        .classMethod("className", &classSideName);
}

} // namespace cocoa::detail
