#include "platform/cocoa/appkit/services/HFSFileTypes.h"
#include "tests/cocoa/FoundationTest.h"

namespace kivo::test {
namespace {

using HFSFileTypes = FoundationTest;

TEST_F(HFSFileTypes, CodeIsQuotedFourCharacters) {
    EXPECT_EQ(text(NSFileTypeForHFSTypeCode(0x666C6472)), "'fldr'");
    EXPECT_EQ(text(NSFileTypeForHFSTypeCode(0x54455854)), "'TEXT'");
    // Bytes above 127 are Latin-1 characters rather than broken UTF-8.
    EXPECT_EQ(text(NSFileTypeForHFSTypeCode(0xA9616263)), "'\u00A9abc'");
}

} // namespace
} // namespace kivo::test
