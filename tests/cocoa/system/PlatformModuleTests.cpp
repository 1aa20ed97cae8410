#include "platform/cocoa/foundation/system/PlatformModule.h"
#include "platform/cocoa/imageio/coders/Coders.h"

#include <gtest/gtest.h>

namespace kivo::test {
namespace {

TEST(PlatformModule, GivesAModulesEntryPointsAndNamesWhatIsMissing) {
    QString error;
    void* entry = cocoa::platformModuleEntry(cocoa::imageio::kCoderModule, "kivoWriteHEIC", error);
    ASSERT_NE(entry, nullptr) << error.toStdString();
    EXPECT_EQ(cocoa::platformModuleEntry(cocoa::imageio::kCoderModule, "kivoWriteHEIC", error), entry)
        << "loaded once";

    EXPECT_EQ(cocoa::platformModuleEntry(cocoa::imageio::kCoderModule, "kivoNoSuchEntry", error), nullptr);
    EXPECT_TRUE(error.contains("kivoNoSuchEntry")) << error.toStdString();

    for (int attempt = 0; attempt < 2; ++attempt) {
        error.clear();
        EXPECT_EQ(cocoa::platformModuleEntry("kivo_no_such_module", "anything", error), nullptr);
        EXPECT_TRUE(error.contains("libkivo_no_such_module.so")) << error.toStdString();
    }
}

} // namespace
} // namespace kivo::test
