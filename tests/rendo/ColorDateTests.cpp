#include "platform/rendo/core/Color.h"
#include "platform/rendo/core/Date.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace rendo {
namespace {

TEST(Color, PacksTransparencyAndChannels) {
    const Color color = RGB(0x12, 0x34, 0x56, 0x78);
    EXPECT_EQ(color.Value(), 0x78123456u);
    EXPECT_EQ(color.Red(), 0x12);
    EXPECT_EQ(color.Green(), 0x34);
    EXPECT_EQ(color.Blue(), 0x56);
    EXPECT_EQ(color.Transparency(), 0x78);
    EXPECT_EQ(color.ToString().bytes(), "&h78123456");
    EXPECT_EQ(RGB(300, -5, 255, 999), RGB(255, 0, 255, 255)) << "channels are clamped";
    EXPECT_NE(RGB(0, 0, 0), RGB(0, 0, 0, 1));
}

TEST(Color, TextColorFollowsTheInstalledProvider) {
    EXPECT_EQ(Color::TextColor(), RGB(0, 0, 0));
    Color::setTextColorProvider([] { return RGB(230, 230, 230); });
    EXPECT_EQ(Color::TextColor(), RGB(230, 230, 230));
    Color::setTextColorProvider(nullptr);
    EXPECT_EQ(Color::TextColor(), RGB(0, 0, 0));

    Color::setDisabledTextColorProvider([] { return RGB(90, 90, 90); });
    EXPECT_EQ(Color::DisabledTextColor(), RGB(90, 90, 90));
    Color::setDisabledTextColorProvider(nullptr);
    EXPECT_EQ(Color::DisabledTextColor(), RGB(128, 128, 128));
}

// Runs each test in a known local time zone, given as a POSIX TZ rule so no zone database is needed.
class DateInZone : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* saved = std::getenv("TZ"))
            m_saved = saved;
    }
    void inZone(const char* rule) {
        setenv("TZ", rule, 1);
        tzset();
    }
    void TearDown() override {
        if (m_saved)
            setenv("TZ", m_saved->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> m_saved;
};

TEST_F(DateInZone, AnInstantSetThroughTotalSecondsShowsAtTheLocalOffset) {
    // The conversion of a system date: start from 1 January 1970 local, add the seconds since 1970 and
    // the offset.
    inZone("CET-1");
    const auto date = New<Date>(1970, 1, 1);
    EXPECT_EQ(date->GMTOffset(), 1);
    const double seconds = date->TotalSeconds();
    date->setTotalSeconds(seconds + 0 + 3600 * date->GMTOffset());
    EXPECT_EQ(date->SQLDateTime().bytes(), "1970-01-01 01:00:00");
    EXPECT_EQ(date->SecondsFrom1970(), 0);
    EXPECT_EQ(date->GMTOffset(), 1);
}

TEST_F(DateInZone, NewDatesTakeTheOffsetInForceAtTheirInstant) {
    inZone("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(New<Date>(2023, 1, 15)->GMTOffset(), 1);
    const auto summer = New<Date>(2023, 7, 15, 12, 0, 0);
    EXPECT_EQ(summer->GMTOffset(), 2);
    EXPECT_EQ(summer->Hour(), 12);
    EXPECT_EQ(summer->SecondsFrom1970(), 1689415200);
    EXPECT_EQ(Date::fromSecondsFrom1970(1689415200)->SQLDateTime().bytes(), "2023-07-15 12:00:00");
    const Date now;
    EXPECT_NEAR(now.SecondsFrom1970(), static_cast<double>(std::time(nullptr)), 2);
}

TEST(Date, FieldsAndTexts) {
    const Date date(2023, 12, 13, 15, 4, 5, -5.0);
    EXPECT_EQ(date.Year(), 2023);
    EXPECT_EQ(date.Month(), 12);
    EXPECT_EQ(date.Day(), 13);
    EXPECT_EQ(date.Hour(), 15);
    EXPECT_EQ(date.Minute(), 4);
    EXPECT_EQ(date.Second(), 5);
    EXPECT_EQ(date.DayOfWeek(), 4) << "a Wednesday";
    EXPECT_EQ(date.DayOfYear(), 347);
    EXPECT_EQ(date.SQLDate().bytes(), "2023-12-13");
    EXPECT_EQ(date.SQLDateTime().bytes(), "2023-12-13 15:04:05");
    EXPECT_EQ(date.SecondsFrom1970(), 1702497845);

    for (const String& text : { date.AbbreviatedDate(), date.LongDate() })
        EXPECT_NE(text.str().find("2023"), std::string::npos) << text.str();
    EXPECT_NE(date.ShortDate().str().find("13"), std::string::npos) << date.ShortDate().str();
    EXPECT_NE(date.ShortTime().str().find("04"), std::string::npos) << date.ShortTime().str();
    EXPECT_NE(date.LongTime().str().find("05"), std::string::npos) << date.LongTime().str();
}

struct CarryCase {
    int year, month, day, hour, minute, second;
    const char* sql;
};

TEST(Date, FieldsOutOfRangeCarryOver) {
    const CarryCase cases[] = {
        { 2023, 13, 1, 0, 0, 0, "2024-01-01 00:00:00" },     { 2024, 2, 30, 0, 0, 0, "2024-03-01 00:00:00" },
        { 2023, 0, 1, 0, 0, 0, "2022-12-01 00:00:00" },      { 2023, 3, 0, 0, 0, 0, "2023-02-28 00:00:00" },
        { 2023, 1, 1, 24, 0, 0, "2023-01-02 00:00:00" },     { 2023, 1, 1, 0, 0, -1, "2022-12-31 23:59:59" },
        { 1969, 12, 31, 23, 59, 59, "1969-12-31 23:59:59" }, { 1600, 2, 29, 0, 0, 0, "1600-02-29 00:00:00" },
    };
    for (const auto& test : cases) {
        const Date date(test.year, test.month, test.day, test.hour, test.minute, test.second, 0.0);
        EXPECT_EQ(date.SQLDateTime().bytes(), test.sql);
    }
}

TEST(Date, TotalSecondsCountFrom1904AtTheDatesOwnOffset) {
    Date date(1904, 1, 1, 0, 0, 0, 3.0);
    EXPECT_EQ(date.TotalSeconds(), 0);
    date.setGMTOffset(0);
    EXPECT_EQ(date.SQLDateTime().bytes(), "1903-12-31 21:00:00") << "a new offset keeps the instant";
    EXPECT_EQ(date.TotalSeconds(), -3 * 3600);
    date.setSecondsFrom1970(-1);
    EXPECT_EQ(date.SQLDateTime().bytes(), "1969-12-31 23:59:59");
}

} // namespace
} // namespace rendo
