#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Collection.h"
#include "platform/rendo/core/Dictionary.h"
#include "platform/rendo/core/Exceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace rendo {
namespace {

TEST(Exceptions, CarryMessageNumberAndClassName) {
    const IOException error("Could not open the file.", 13);
    EXPECT_EQ(error.Message(), "Could not open the file.");
    EXPECT_EQ(error.Reason(), error.Message());
    EXPECT_EQ(error.ErrorNumber(), 13);
    EXPECT_STREQ(error.what(), "Could not open the file.");
    EXPECT_EQ(error.ClassName().str(), "IOException");
    EXPECT_FALSE(NilObjectException().Message().IsEmpty()) << "every class has a message of its own";

    const ObjCException objc("NSInvalidArgumentException", "-[NSObject foo]: unrecognized selector");
    EXPECT_EQ(objc.Name(), "NSInvalidArgumentException");
    EXPECT_EQ(objc.Reason(), "-[NSObject foo]: unrecognized selector");
    EXPECT_EQ(objc.ClassName().str(), "ObjCException");
}

// Names come from the dynamic symbol table: exported functions are named, others show their module
// and offset, so the test raises through an exported function of the framework.
TEST(Exceptions, StackStartsAtTheRaisingCode) {
    try {
        Cast<Dictionary>(Ref<Object>(New<Collection>()));
        FAIL() << "the cast should have raised";
    } catch (const RuntimeException& error) {
        const std::vector<String> stack = error.Stack();
        std::string listing;
        for (const String& frame : stack)
            listing += frame.str() + "\n";
        ASSERT_FALSE(stack.empty());
        EXPECT_EQ(listing.find("Exception::"), std::string::npos) << "no constructor frames:\n" << listing;
        EXPECT_NE(listing.find("rendo::detail::raiseIllegalCast("), std::string::npos) << "demangled names:\n"
                                                                                       << listing;
    }
}

} // namespace
} // namespace rendo

namespace {

// A runtime error is one exception that each family's handler catches, and std::exception once.
TEST(Exceptions, RuntimeErrorsArriveAsObjCExceptionOfBothFamilies) {
    const auto unrecognized = [] { objc_msgSend<void>(NSClassFromString("NSObject"), "nope"_sel); };
    EXPECT_THROW(unrecognized(), rendo::ObjCException);
    EXPECT_THROW(unrecognized(), rendo::RuntimeException);
    EXPECT_THROW(unrecognized(), objc::Exception);
    try {
        unrecognized();
    } catch (const std::exception& error) {
        EXPECT_TRUE(
            std::string(error.what()).starts_with("+[NSObject nope]: unrecognized selector sent to class 0x"))
            << error.what();
    }
}

} // namespace
