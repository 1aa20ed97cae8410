#include "tests/objc/TestClasses.h"

#include <gtest/gtest.h>

namespace kivo::test {

Class makeTestClass(const std::string& suffix, const char* superclass) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("Test_") + info->test_suite_name() + "_" + info->name() + suffix;
    for (char& c : name)
        if (c == '/')
            c = '_';
    Class cls = objc_allocateClassPair(NSClassFromString(superclass), name.c_str(), 0);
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
