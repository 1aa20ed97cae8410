#include "platform/rendo/core/TypeCodes.h"

#include <gtest/gtest.h>

namespace {

TEST(TypeCodesTest, FirstFourBytesMakeABigEndianCode) {
    const std::pair<rendo::String, std::uint32_t> cases[] = {
        { "fldr", 0x666C6472 },
        { "TEXT", 0x54455854 },
        { "docu.more", 0x646F6375 },
        { "ab", 0x61620000 },
        { "", 0 },
        { rendo::String("\xA9xyz", rendo::TextEncoding::None), 0xA978797A },
    };
    for (const auto& [text, code] : cases)
        EXPECT_EQ(rendo::StringToOSType(text), code) << text.str();
}

} // namespace
