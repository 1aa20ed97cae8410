#pragma once

// Short sends and text in and out, shared by every fixture of the tests that reach the stand-ins (a
// test executable compiles its files in batches, so each helper has one definition).

#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/ObjC.h"

#include <string>
#include <string_view>

namespace kivo::test {

inline id classNamed(const char* name) {
    return reinterpret_cast<id>(objc_lookUpClass(name));
}

inline id ns(std::string_view text) {
    return cocoa::makeNSString(text);
}

inline std::string text(id string) {
    return cocoa::toStdString(string);
}

inline NSUInteger retainCount(id object) {
    return objc::send<NSUInteger>(object, "retainCount"_sel);
}

inline bool isKindOf(id object, const char* className) {
    return objc::send<BOOL>(object, "isKindOfClass:"_sel, objc_lookUpClass(className));
}

} // namespace kivo::test
