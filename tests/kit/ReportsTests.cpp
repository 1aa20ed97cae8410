#include "bridge/support/SystemInfo.h"
#include "kit/util/Reports.h"
#include "platform/cocoa/appkit/windows/Screens.h"
#include "platform/cocoa/coregraphics/CGDisplay.h"
#include "platform/cocoa/libc/sysctl.h"
#include "platform/cocoa/metal/Metal.h"
#include "platform/rendo/core/TextFunctions.h"
#include "tests/kit/KitTest.h"

namespace kivo::test {
namespace {

class ReportsTest : public KitTest {
protected:
    ~ReportsTest() override {
        cocoa::setSystemRootForTesting({});
        cocoa::setMetalDeviceForTesting(std::nullopt);
        KIVO::resetSystemInfoForTesting();
    }

    // A machine of the test's own: its model and its processor's highest frequency in kilohertz.
    void useMachine(const std::string& model, const std::string& kilohertz) {
        const auto root = folder() / "machine";
        std::filesystem::create_directories(root / "sys/devices/virtual/dmi/id");
        std::filesystem::create_directories(root / "sys/devices/system/cpu/cpu0/cpufreq");
        std::ofstream(root / "sys/devices/virtual/dmi/id/product_name") << model << "\n";
        std::ofstream(root / "sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq") << kilohertz << "\n";
        cocoa::setSystemRootForTesting(root);
    }
};

TEST_F(ReportsTest, TheUptimeOfUptimesOutput) {
    const std::pair<const char*, const char*> cases[] = {
        { " 10:04:11 up 3 days,  2:04,  1 user,  load average: 0.10, 0.20, 0.30", "3 days" },
        { " 18:51:11 up  6:36,  0 users,  load average: 1.00, 2.00, 3.00", " 6:36" },
        { "10:04 up 12 mins, 2 users, load averages: 1.0 2.0 3.0", "12 mins" },
        { "no such word, here", " such word" },
        { "", "" },
    };
    for (const auto& [output, uptime] : cases)
        EXPECT_EQ(KIVO::uptimeOfOutput(output).str(), uptime) << output;
}

TEST_F(ReportsTest, TheFrequencyComesFromTheProcessorOnIntelAndFromTheTimeBaseElsewhere) {
    EXPECT_EQ(KIVO::frequencyName(7), "hw.cpufrequency");
    EXPECT_EQ(KIVO::frequencyName(7 | 0x1000000), "hw.cpufrequency");
    EXPECT_EQ(KIVO::frequencyName(12 | 0x1000000), "hw.tbfrequency");
    EXPECT_EQ(KIVO::frequencyText(2'300'000'000), "2.3 Ghz");
    EXPECT_EQ(KIVO::frequencyText(24'000'000), "0.0 Ghz");
}

TEST_F(ReportsTest, TheHardwareLineWithoutAGraphicsProcessor) {
    useMachine("Test Machine 9", "2300000");
    cocoa::setMetalDeviceForTesting("");
    KIVO::resetSystemInfoForTesting();
    const std::string line = KIVO::reportHardwareInformation().str();
    EXPECT_TRUE(line.starts_with("Test Machine 9 @ 2.3 Ghz, ")) << line;
    EXPECT_TRUE(line.ends_with("B, ")) << "the memory, then no graphics name: " << line;
}

TEST_F(ReportsTest, TheHardwareLineNamesTheGraphicsProcessor) {
    useMachine("Test Machine 9", "2300000");
    // The main screen is the display the device drives.
    cocoa::setScreensForTesting(std::vector<cocoa::ScreenInfo> {
        { QRect(0, 0, 1440, 900), QRect(0, 0, 1440, 860), 1, "Main", CGMainDisplayID() } });
    cocoa::setMetalDeviceForTesting("Test GPU");
    KIVO::resetSystemInfoForTesting();
    EXPECT_TRUE(KIVO::reportHardwareInformation().str().ends_with(", Test GPU"))
        << KIVO::reportHardwareInformation().str();
}

TEST_F(ReportsTest, TheApplicationLineOfAProgramThatIsNotTranslocated) {
    const std::string line = KIVO::reportApplicationInfo().str();
    const std::string version = KIVO::infoVersionString(app).str();
    EXPECT_TRUE(line.starts_with(version + ", ")) << line;
    EXPECT_NE(line.find(" obj), Not code signed, "), std::string::npos) << line;
    EXPECT_TRUE(line.ends_with(", ")) << "the empty translocation piece keeps its separator";
}

TEST_F(ReportsTest, TheSystemLine) {
    const std::string line = KIVO::reportOSInformation().str();
    const std::string os = rendo::Replace(KIVO::infoOSVersion(app), "Version", "macOS").str();
    EXPECT_TRUE(line.starts_with(os + ", ")) << line;
    EXPECT_TRUE(line.ends_with(", " + KIVO::infoArchitecture(app, false).str() + ", " +
                               KIVO::infoUserLanguage(app, "en").str()))
        << line;
}

} // namespace
} // namespace kivo::test
