#include "bridge/core/macOSSystem.h"
#include "platform/cocoa/libc/sysctl.h"
#include "tests/bridge/BridgeTest.h"

namespace kivo::test {
namespace {

using SystemInformationTest = BridgeTest;
constexpr std::int64_t k64 = macOSSystem::kCPUArch64Bit;

TEST_F(SystemInformationTest, SysctlAnswersTheValueOrShowsWhatItCannotCollect) {
    rendo::String error = "untouched";
    auto model = macOSSystem::sysctl("hw.model", error);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->UInt8Value(model->Size() - 1), 0) << "the text ends in its zero byte";
    EXPECT_EQ(model->CString(0).bytes().size() + 1, static_cast<std::size_t>(model->Size()));
    auto memory = macOSSystem::sysctl("hw.memsize", error);
    ASSERT_TRUE(memory);
    EXPECT_EQ(memory->Size(), 8);
    EXPECT_TRUE(dialogs.empty());

    EXPECT_FALSE(macOSSystem::sysctl("hw.no_such_value", error));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].message, "There's a problem collecting \"hw.no_such_value\" in macOSSystem.sysctl");
    EXPECT_EQ(error, "untouched");
}

TEST_F(SystemInformationTest, TheCPUTypeCarriesTheSixtyFourBitFlag) {
    std::uint32_t type = 0;
    std::size_t size = sizeof type;
    ASSERT_EQ(sysctlbyname("hw.cputype", &type, &size, nullptr, 0), 0);
    EXPECT_EQ(macOSSystem::systemCPUArchitecture(), type | static_cast<std::uint64_t>(k64));
    EXPECT_EQ(macOSSystem::processIsTranslated(), 0) << "Linux runs nothing translated";
}

TEST_F(SystemInformationTest, CPUTypesReadAsNames) {
    struct Case {
        std::int64_t type;
        const char* shortName;
        const char* displayName;
    };
    const Case cases[] = {
        { 7 | k64, "x86_64", "Intel 64-Bit" },
        { 7, "i386", "Intel 32-Bit" },
        { 18 | k64, "PPC64", "PowerPC 64-Bit" },
        { 18, "PPC", "PowerPC 32-Bit" },
        { 12 | k64, "arm64", "Apple Silicon 64-Bit" },
        { 12, "arm", "Apple Silicon 32-Bit" },
        { 1, "unkown 1_32", "Unknown 1 32-Bit" },
        { 0xA | k64, "unkown 100000A_64", "Unknown 100000A 64-Bit" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(macOSSystem::architectureShortName(c.type), c.shortName) << c.type;
        EXPECT_EQ(macOSSystem::architectureDisplayName(c.type), c.displayName) << c.type;
    }
}

} // namespace
} // namespace kivo::test
