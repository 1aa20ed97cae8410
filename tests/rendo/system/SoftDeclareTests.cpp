#include "platform/cocoa/systemconfiguration/SystemConfiguration.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/system/Declare.h"

#include <gtest/gtest.h>

namespace rendo {
namespace {

using CopyComputerName = CFStringRef(SCDynamicStoreRef, CFStringEncoding*);

TEST(SoftDeclare, FindsASystemFunctionByLibraryAndName) {
    EXPECT_EQ(SoftDeclare<CopyComputerName>("SystemConfiguration", "SCDynamicStoreCopyComputerName"),
              &SCDynamicStoreCopyComputerName);
}

TEST(SoftDeclare, AMissingFunctionOrAWrongSignatureRaisesNamingBoth) {
    struct Case {
        const char* library;
        const char* name;
    };
    const Case cases[] = {
        { "SystemConfiguration", "SCDynamicStoreCopyLocalHostName" },
        { "NoSuchKit", "SCDynamicStoreCopyComputerName" },
    };
    for (const Case& c : cases) {
        try {
            SoftDeclare<CopyComputerName>(c.library, c.name);
            ADD_FAILURE() << c.name << " was found in " << c.library;
        } catch (const FunctionNotFoundException& error) {
            EXPECT_NE(error.Message().str().find(c.name), std::string::npos);
            EXPECT_NE(error.Message().str().find(c.library), std::string::npos);
        }
    }
    EXPECT_THROW(
        SoftDeclare<CFStringRef(SCDynamicStoreRef)>("SystemConfiguration", "SCDynamicStoreCopyComputerName"),
        FunctionNotFoundException)
        << "declared with another signature";
}

} // namespace
} // namespace rendo
