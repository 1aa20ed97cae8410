#include "kit/util/Formatting.h"
#include "platform/rendo/core/Exceptions.h"
#include "tests/kit/KitTest.h"

namespace kivo::test {
namespace {

using FormattingTest = KitTest;

TEST_F(FormattingTest, DurationsInEveryStyle) {
    struct Case {
        double seconds;
        std::uint64_t style;
        const char* text;
    };
    const Case cases[] = {
        { 45, 8, "45 s" },
        { 45, 9, "45 s" },
        { 45.5, 9, "45.50 s" },
        { 125, 8, "2:05" },
        { 3599, 8, "59:59" },
        { 3600, 8, "1:00:00" },
        { 3725, 8, "1:02:05" },
        { 86400, 8, "24:00:00" },
        { 90000, 8, "1 day, 1:00:00" },
        { 93784, 8, "1 day, 2:03:04" },
        { 180000, 8, "2 days, 2:00:00" },
        { -45, 8, "-45 s" },
        { 59.999, 9, "60 s" },
        { 125, 0, "02:05" },
        { 3725, 0, "01:02:05" },
        { 125.5, 1, "02:05.5" },
        { 125, 2, "00:02:05" },
        { 125, 6, "00:02:05" },
        { 3725, 12, "1:02:05" },
        { 3725, 4, "an hour, 2 mins, 5 seconds" },
        { 61, 4, "1 minute, 1 second" },
        { 0.4, 4, "less than a second" },
        { 0, 4, "" },
        { 125, 32, "" },
        { 93784, 16, "1 day" },
        { 7500, 16, "2 hours & 5mins" },
        { 3660, 16, "1 hour & 1min" },
        { 125, 16, "2:05" },
        { 5, 16, "5 s" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(KIVO::formatTimeDuration(c.seconds, c.style).str(), c.text)
            << c.seconds << " s in style " << c.style;
}

TEST_F(FormattingTest, ReplacementsChainInOrderAndCountLetterCase) {
    using rendo::New;
    using rendo::Pair;
    EXPECT_EQ(KIVO::replaceMultiple("a-b", { New<Pair>("-", "+"), New<Pair>("+", "=") }).str(), "a=b");
    EXPECT_EQ(KIVO::replaceMultiple("Apple apple", { New<Pair>("apple", "pear") }).str(), "Apple pear");
    EXPECT_EQ(KIVO::replaceMultiple("aaa", { New<Pair>("a", "aa") }).str(), "aaaaaa")
        << "a replacement holding what it replaces is not replaced again";
    EXPECT_EQ(KIVO::replaceMultiple("same", {}).str(), "same");
    EXPECT_THROW(KIVO::replaceMultiple("x", { nullptr }), rendo::NilObjectException);
}

TEST_F(FormattingTest, TitleCaseKeepsTextThatStartsWithACapital) {
    EXPECT_EQ(KIVO::smartTitleCase("Zip archive").str(), "Zip archive");
    EXPECT_EQ(KIVO::smartTitleCase("zip archive").str(), "Zip Archive");
    EXPECT_EQ(KIVO::smartTitleCase("plain text document").str(), "Plain Text Document");
    EXPECT_EQ(KIVO::smartTitleCase("").str(), "");
}

TEST_F(FormattingTest, ListsJoinWithTheLastSeparatorBeforeTheLastItem) {
    struct Case {
        std::vector<rendo::String> items;
        const char* text;
    };
    const Case cases[] = {
        { {}, "" },
        { { "Read" }, "Read" },
        { { "a", "b" }, "a & b" },
        { { "Read", "Write", "Execute" }, "Read, Write & Execute" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(KIVO::smartJoin(c.items, ", ", " & ").str(), c.text);
}

TEST_F(FormattingTest, BytesAndDatesUseTheSystemsTexts) {
    EXPECT_EQ(KIVO::formatBytes(0, "ignored").str(), "Zero KB");
    EXPECT_NE(KIVO::formatBytes(2'000'000).str().find("MB"), std::string::npos);
    auto date = rendo::New<rendo::Date>(2024, 3, 5, 14, 30, 0);
    EXPECT_EQ(KIVO::abbreviatedDateAndTime(date).str(),
              (date->AbbreviatedDate() + " at " + date->ShortTime()).str());
    EXPECT_THROW(KIVO::abbreviatedDateAndTime(nullptr), rendo::NilObjectException);
}

} // namespace
} // namespace kivo::test
