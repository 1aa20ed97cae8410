#include "platform/cocoa/libc/sysctl.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <string>

namespace {

// A machine of the test's own under a temporary root.
class FakeMachine : public ::testing::Test {
protected:
    void SetUp() override {
        m_root = kivo::test::sandboxHome() / "machine";
        std::filesystem::remove_all(m_root);
        cocoa::setSystemRootForTesting(m_root);
    }
    void TearDown() override { cocoa::setSystemRootForTesting({}); }

    void write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((m_root / path).parent_path());
        std::ofstream(m_root / path) << text;
    }

    std::filesystem::path m_root;
};

template <class T> T readValue(const char* name) {
    T value {};
    std::size_t size = sizeof value;
    EXPECT_EQ(sysctlbyname(name, &value, &size, nullptr, 0), 0) << name;
    EXPECT_EQ(size, sizeof value) << name;
    return value;
}

std::string readText(const char* name) {
    std::size_t size = 0;
    EXPECT_EQ(sysctlbyname(name, nullptr, &size, nullptr, 0), 0) << name;
    std::string bytes(size, '\xff');
    EXPECT_EQ(sysctlbyname(name, bytes.data(), &size, nullptr, 0), 0) << name;
    EXPECT_EQ(bytes.back(), '\0') << name << " keeps its terminating zero";
    return bytes.substr(0, bytes.size() - 1);
}

TEST_F(FakeMachine, AnswersFromDmiAndCpuFiles) {
    write("sys/devices/virtual/dmi/id/product_name", "ThinkPad X1 Carbon\n");
    write("sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq", "4200000\n");
    write("proc/cpuinfo", "processor\t: 0\nmodel name\t: Fancy CPU @ 3.00GHz\ncpu MHz\t\t: 2995.2\n");
    EXPECT_EQ(readText("hw.model"), "ThinkPad X1 Carbon");
    EXPECT_EQ(readText("machdep.cpu.brand_string"), "Fancy CPU @ 3.00GHz");
    EXPECT_EQ(readValue<std::uint64_t>("hw.cpufrequency"), 4'200'000'000u);
    EXPECT_EQ(readValue<std::uint64_t>("hw.tbfrequency"), 1'000'000'000u);
}

TEST_F(FakeMachine, FallsBackToCpuInfoAndAnswersEmptyWhereSourcesAreMissing) {
    EXPECT_EQ(readText("hw.model"), "");
    EXPECT_EQ(readValue<std::uint64_t>("hw.cpufrequency"), 0u);
    write("proc/cpuinfo", "cpu MHz\t\t: 2995.5\n");
    EXPECT_EQ(readValue<std::uint64_t>("hw.cpufrequency"), 2'995'500'000u);
}

TEST(Sysctl, MachineFactsOfThisHost) {
    EXPECT_GT(readValue<std::uint64_t>("hw.memsize"), 0u);
    EXPECT_EQ(readValue<std::int32_t>("hw.cpu64bit_capable"), 1);
    EXPECT_GT(readValue<std::int32_t>("hw.ncpu"), 0);
#if defined(__x86_64__)
    EXPECT_EQ(readValue<std::int32_t>("hw.cputype"), 7);
#elif defined(__aarch64__)
    EXPECT_EQ(readValue<std::int32_t>("hw.cputype"), 12);
#endif
}

TEST(Sysctl, ErrorsFollowTheBsdCall) {
    std::size_t size = 0;
    errno = 0;
    EXPECT_EQ(sysctlbyname("sysctl.proc_translated", nullptr, &size, nullptr, 0), -1);
    EXPECT_EQ(errno, ENOENT); // no translation layer here, so the entry does not exist

    std::int32_t small = 0;
    size = 2;
    EXPECT_EQ(sysctlbyname("hw.cputype", &small, &size, nullptr, 0), -1);
    EXPECT_EQ(errno, ENOMEM);

    std::int32_t value = 1;
    size = sizeof value;
    EXPECT_EQ(sysctlbyname("hw.ncpu", nullptr, &size, &value, sizeof value), -1);
    EXPECT_EQ(errno, EPERM);
    EXPECT_EQ(sysctlbyname(nullptr, nullptr, &size, nullptr, 0), -1);
    EXPECT_EQ(errno, EINVAL);
}

} // namespace
