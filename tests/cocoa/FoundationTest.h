#pragma once

// Shared helpers of the Foundation tests: short sends, text in and out, and caught exceptions.

#include "platform/cocoa/Foundation.h"
#include "tests/support/ObjCTestHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kivo::test {

// Every test runs inside its own autorelease pool.
class FoundationTest : public ::testing::Test {
private:
    objc::AutoreleasePool m_pool;
};

// The description of any object, as text.
inline std::string describe(id object) {
    return text(objc::send<id>(object, "description"_sel));
}

struct Raised {
    std::string name;
    std::string reason;
};

// The exception `action` raised; an empty name when it raised none.
inline Raised raised(const std::function<void()>& action) {
    try {
        action();
    } catch (const objc::Exception& e) {
        return { e.name(), e.reason() };
    }
    return {};
}

} // namespace kivo::test
