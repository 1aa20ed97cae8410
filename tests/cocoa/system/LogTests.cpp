#include "platform/cocoa/foundation/system/NSLog.h"
#include "tests/cocoa/FoundationTest.h"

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

} // namespace
} // namespace kivo::test
