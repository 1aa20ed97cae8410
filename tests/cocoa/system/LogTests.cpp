#include "platform/cocoa/foundation/system/NSLog.h"
#include "tests/cocoa/FoundationTest.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace kivo::test {
namespace {

using Log = FoundationTest;

TEST_F(Log, NSLogFormatsItsArgumentsIntoTheRecord) {
    cocoa::clearLogLines();
    NSLog(ns("%@"), ns("- launched version: 2.1%d (45)"));
    NSLog(ns("100%% of %s: %d, %lu, %@ and %@"), "them", -3, NSUInteger(7), ns("text"), nil);
    NSLog(ns("plain"));
    EXPECT_EQ(cocoa::logLines(),
              (std::vector<std::string> { "- launched version: 2.1%d (45)",
                                          "100% of them: -3, 7, text and (null)", "plain" }));
}

TEST_F(Log, AFormatNeverReadsWhatWasNotPassed) {
    cocoa::clearLogLines();
    for (const auto& action : std::vector<std::function<void()>> {
             [] { NSLog(ns("%@ and %@"), ns("one")); },
             [] { NSLog(ns("%d"), ns("an object")); },
             [] { NSLog(ns("%n")); },
             [] { NSLog(ns("%")); },
         })
        EXPECT_EQ(raised(action).name, "NSInvalidArgumentException");
    EXPECT_TRUE(cocoa::logLines().empty());
}

// A person running the program is not shown its diagnostics unless asked; the log file in the
// user's Library/Logs keeps them either way.
TEST_F(Log, ALineGoesToTheLogFileAndToTheTerminalOnlyWhenAsked) {
    EXPECT_EQ(cocoa::logFilePath().parent_path(),
              std::filesystem::path(std::getenv("XDG_STATE_HOME")) / "Logs");
    const auto logged = [] {
        std::ifstream file(cocoa::logFilePath());
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    const struct {
        const char* asked;
        bool shown;
    } cases[] = { { nullptr, false }, { "", false }, { "0", false }, { "1", true } };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked ? c.asked : "unset");
        if (c.asked)
            setenv("KIVO_LOG_TO_TERMINAL", c.asked, 1);
        else
            unsetenv("KIVO_LOG_TO_TERMINAL");
        const std::string line = "Log.terminal case " + std::to_string(index++);
        ::testing::internal::CaptureStderr();
        NSLog(ns("%s"), line.c_str());
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.shown ? line + "\n" : "");
        EXPECT_NE(logged().find(" " + line + "\n"), std::string::npos) << logged();
    }
    unsetenv("KIVO_LOG_TO_TERMINAL");
}

} // namespace
} // namespace kivo::test
