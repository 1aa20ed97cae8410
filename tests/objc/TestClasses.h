#pragma once

// Small classes the runtime tests define for themselves, each test under a unique name.

#include "platform/objc/ObjC.h"

#include <atomic>
#include <string>

namespace kivo::test {

struct Quad {
    double a, b, c, d;
    bool operator==(const Quad&) const = default;
};

// A class name of the running test's own, new at every call (ends in a number, never in a suffix).
std::string testClassName(const std::string& suffix = "");

// A fresh subclass of NSObject named after the running test, so tests never share classes.
Class makeTestClass(const std::string& suffix = "", const char* superclass = "NSObject");

id newInstance(Class cls);

// A method implementation that answers 42.
NSInteger answer42(id, SEL);

} // namespace kivo::test

template <> struct objc::StructEncoding<kivo::test::Quad> {
    static constexpr const char* encoding = "{Quad=dddd}";
    static constexpr const char* kinds = "{dddd}";
};
