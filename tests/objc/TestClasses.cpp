#include "tests/objc/TestClasses.h"

#include <gtest/gtest.h>

namespace kivo::test {

std::string testClassName(const std::string& suffix) {
    // Numbered too: a test repeated in the same process finds its earlier classes registered.
    static int s_made = 0;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("Test_") + info->test_suite_name() + "_" + info->name() + suffix + "_" +
                       std::to_string(++s_made);
    for (char& c : name)
        if (c == '/')
            c = '_';
    return name;
}

Class makeTestClass(const std::string& suffix, const char* superclass) {
    Class cls = objc_allocateClassPair(NSClassFromString(superclass), testClassName(suffix).c_str(), 0);
    objc_registerClassPair(cls);
    return cls;
}

id newInstance(Class cls) {
    return objc_msgSend<id>(cls, sel_registerName("new"));
}

NSInteger answer42(id, SEL) {
    return 42;
}

} // namespace kivo::test
