#include "bridge/support/FrameworkConstants.h"

#include "bridge/core/FoundationText.h"
#include "tests/bridge/BridgeTest.h"

namespace {

using kivo::test::BridgeTest;

using FrameworkConstantsTest = BridgeTest;

TEST_F(FrameworkConstantsTest, ReadsExportedValuesByName) {
    EXPECT_DOUBLE_EQ(KIVO::CGFloatConstant("NSFontWeightBold"), 0.4);
    auto* imageName = static_cast<id*>(KIVO::constantPointer("NSImageNameHomeTemplate", "AppKit"));
    ASSERT_NE(imageName, nullptr);
    EXPECT_EQ(Foundation::textOf(*imageName), "NSHomeTemplate");
    EXPECT_TRUE(rendo::System::debugLogLines().empty());
}

TEST_F(FrameworkConstantsTest, MissingSymbolOrFrameworkIsLoggedNotFatal) {
    EXPECT_EQ(KIVO::constantPointer("NSNoSuchConstant", "AppKit"), nullptr);
    EXPECT_TRUE(rendo::System::debugLogLines().empty());

    EXPECT_EQ(KIVO::CGFloatConstant("NSFontWeightHeavier"), 0);
    EXPECT_EQ(KIVO::constantPointer("NSFontWeightBold", "NoSuchKit"), nullptr);
    EXPECT_EQ(rendo::System::debugLogLines(),
              (std::vector<rendo::String> {
                  "KIVO.CGFloatConstant unable to get the constant value for \"NSFontWeightHeavier\".",
                  "KIVO.constantPointer unable to get the constant value as we couldn't load the bundle." }));
}

} // namespace
