#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/system/NSLog.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/Object.h"
#include "platform/rendo/system/Runtime.h"
#include "platform/rendo/system/ShowURL.h"
#include "platform/rendo/system/System.h"
#include "platform/rendo/system/UnhandledException.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

namespace System = rendo::System;
using rendo::String;

class DebugLog : public ::testing::Test {
protected:
    void SetUp() override { System::clearDebugLog(); }
    void TearDown() override { System::clearDebugLog(); }
};

TEST_F(DebugLog, KeepsPercentSignsAndOrder) {
    System::DebugLog("KIVO.test 100% done, %s %n %x stay as written");
    System::DebugLog("second");
    EXPECT_EQ(System::debugLogLines(),
              (std::vector<String> { "KIVO.test 100% done, %s %n %x stay as written", "second" }));
}

TEST_F(DebugLog, TakesLinesFromManyThreadsAndKeepsTheMostRecentThousand) {
    std::vector<std::thread> writers;
    for (int w = 0; w < 4; ++w)
        writers.emplace_back([w] {
            for (int i = 0; i < 300; ++i)
                System::DebugLog("writer " + std::to_string(w) + " line " + std::to_string(i));
        });
    for (auto& writer : writers)
        writer.join();
    System::DebugLog("last");
    const auto lines = System::debugLogLines();
    ASSERT_EQ(lines.size(), 1000u);
    EXPECT_EQ(lines.back(), "last");
}

TEST_F(DebugLog, SharesTheRecordWithNSLog) {
    System::DebugLog("from the framework");
    NSLog(cocoa::makeNSString("%@"), cocoa::makeNSString("from Foundation"));
    EXPECT_EQ(System::debugLogLines(), (std::vector<String> { "from the framework", "from Foundation" }));
}

TEST(Runtime, CountsLiveObjectsAndResidentMemory) {
    const std::int64_t before = rendo::Runtime::ObjectCount();
    {
        auto objects = std::vector { rendo::New<rendo::Object>(), rendo::New<rendo::Object>() };
        EXPECT_EQ(rendo::Runtime::ObjectCount(), before + 2);
    }
    EXPECT_EQ(rendo::Runtime::ObjectCount(), before);
    const std::vector<char> touched(64 << 20, 1);
    EXPECT_GT(rendo::Runtime::MemoryUsed(), touched.size()) << "the touched pages are resident";
}

TEST(Clocks, MicrosecondsAndTicksRunTogetherAndNeverBack) {
    const double before = rendo::Microseconds();
    const std::int64_t ticks = rendo::Ticks();
    const double after = rendo::Microseconds();
    EXPECT_LE(before, after);
    // A tick is a sixtieth of a second of the same clock.
    EXPECT_LE(std::int64_t(before * 60 / 1e6), ticks);
    EXPECT_LE(ticks, std::int64_t(after * 60 / 1e6));
}

TEST(Clocks, TestClockIsExactUntilReleased) {
    System::setClockForTesting(1'000'000);
    EXPECT_EQ(rendo::Microseconds(), 1'000'000);
    EXPECT_EQ(rendo::Ticks(), 60);
    System::advanceClockForTesting(16'666);
    EXPECT_EQ(rendo::Microseconds(), 1'016'666);
    EXPECT_EQ(rendo::Ticks(), 60); // a sixtieth is 16,666.67 microseconds
    System::advanceClockForTesting(1);
    EXPECT_EQ(rendo::Ticks(), 61);
    System::setClockForTesting(std::nullopt);
    EXPECT_NE(rendo::Microseconds(), 1'016'667);
}

TEST(EnvironmentVariable, SetsReadsAndRejectsBadNames) {
    System::setEnvironmentVariable("KIVO_TEST_VARIABLE", "a=b c");
    EXPECT_EQ(System::EnvironmentVariable("KIVO_TEST_VARIABLE"), "a=b c");
    EXPECT_EQ(System::EnvironmentVariable("KIVO_TEST_NOT_SET"), "");
    for (const String& bad : { String(""), String("A=B"), String(std::string("A\0B", 3)) }) {
        EXPECT_THROW(System::EnvironmentVariable(bad), rendo::InvalidArgumentException);
        EXPECT_THROW(System::setEnvironmentVariable(bad, "x"), rendo::InvalidArgumentException);
    }
}

TEST(ShowURL, HandsTheAddressToTheOpenerUnchanged) {
    std::vector<String> opened;
    auto previous = rendo::setURLOpener([&](const String& url) {
        opened.push_back(url);
        return url != "mailto:nobody@example.com";
    });
    System::clearDebugLog();
    rendo::ShowURL("https://example.com/a?b=1;rm%20-rf");
    rendo::ShowURL("mailto:nobody@example.com");
    rendo::setURLOpener(std::move(previous));
    EXPECT_EQ(opened,
              (std::vector<String> { "https://example.com/a?b=1;rm%20-rf", "mailto:nobody@example.com" }));
    EXPECT_EQ(System::debugLogLines(),
              std::vector<String> { "ShowURL the desktop could not open mailto:nobody@example.com" });
    System::clearDebugLog();
}

TEST(ShowURL, RejectsTextThatIsNoAbsoluteURL) {
    bool opened = false;
    auto previous = rendo::setURLOpener([&](const String&) { return opened = true; });
    for (const char* bad : { "", "example.com/page", "http://exa mple.com" })
        EXPECT_THROW(rendo::ShowURL(bad), rendo::InvalidArgumentException) << bad;
    rendo::setURLOpener(std::move(previous));
    EXPECT_FALSE(opened);
}

TEST(UnhandledExceptionDeathTest, DefaultPrintsTheExceptionAndEndsWithFailure) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(rendo::runReportingExceptions([] { throw rendo::KeyNotFoundException("no such key"); }),
                ::testing::ExitedWithCode(EXIT_FAILURE),
                "Unhandled exception: KeyNotFoundException: no such key");
}

} // namespace
