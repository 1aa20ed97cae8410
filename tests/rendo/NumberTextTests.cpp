#include "platform/rendo/core/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace rendo {
namespace {

struct FormatCase {
    double value;
    const char* pattern;
    const char* text;
};

TEST(NumberText, FormatWritesTheValueByThePattern) {
    const FormatCase cases[] = {
        { 0, "#", "" },
        { 0, "#0", "0" },
        { 7, "###", "7" },
        { 1234, "##", "1234" },
        { 5, "00", "05" },
        { 1, "000", "001" },
        { 1000, "000", "1000" },
        { 5.5, "00.00", "05.50" },
        { 45, "#0.00", "45.00" },
        { 5, "##00", "05" },
        { 5.25, "00.0", "05.3" },
        { 1234567, "###,###,###,###", "1,234,567" },
        { 999, "#,###", "999" },
        { 1234.5, "#,###", "1,235" },
        { 1.5, "#.##", "1.5" },
        { 1, "#.##", "1" },
        { 0.5, "#.##", ".5" },
        { 0.999, "0.00", "1.00" },
        { 2.5, "0", "3" },
        { -2.5, "0", "3" },
        { -2.5, "0.00", "2.50" },
        { -5, "-#", "-5" },
        { 5, "-#", "5" },
        { 5, "+#", "+5" },
        { -5, "+#", "-5" },
        { -0.001, "-0.00", "0.00" },
        { 0.256, "0%", "26%" },
        { -5, "#;(#)", "(5)" },
        { -5, "-#;", "-5" },
        { 0, "#;(#);\"zero\"", "zero" },
        { 1234.5, "\"$\"#,##0.00", "$1,234.50" },
        { 42, "\\##", "#42" },
        { 1e15, "0", "1000000000000000" },
        { 3.5, "", "3.5" },
    };
    for (const auto& test : cases)
        EXPECT_EQ(Format(test.value, test.pattern).bytes(), test.text)
            << test.value << " by \"" << test.pattern << '"';
}

struct ValCase {
    const char* text;
    double value;
};

TEST(NumberText, ValReadsTheLeadingNumber) {
    const ValCase cases[] = {
        { "42", 42 },   { "12abc", 12 }, { "  -3.5e2x", -350 }, { "+7", 7 },    { ".5", 0.5 },
        { "1e", 1 },    { "1,000", 1 },  { "abc", 0 },          { "", 0 },      { "nan", 0 },
        { "-", 0 },     { "&hFF", 255 }, { "&HFF", 255 },       { "&o17", 15 }, { "&b101", 5 },
        { "&hFG", 15 }, { "&x1", 0 },
    };
    for (const auto& test : cases)
        EXPECT_EQ(Val(test.text), test.value) << '"' << test.text << '"';
    EXPECT_EQ(Val("1e999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(Val("1e-999"), 0);
}

TEST(NumberText, StrWritesTheShortestExactForm) {
    EXPECT_EQ(Str(0.1).bytes(), "0.1");
    EXPECT_EQ(Str(1.0).bytes(), "1");
    EXPECT_EQ(Str(-0.0).bytes(), "0");
    EXPECT_EQ(Str(2.5).bytes(), "2.5");
    EXPECT_EQ(Str(1e20).bytes(), "1e+20");
    EXPECT_EQ(Str(0.1f).bytes(), "0.1") << "a Single is written as a Single";
    EXPECT_EQ(Str(std::nan("")).bytes(), "NaN");
    EXPECT_EQ(Str(-std::numeric_limits<double>::infinity()).bytes(), "-Infinity");
    EXPECT_EQ(Str(std::numeric_limits<std::int64_t>::min()).bytes(), "-9223372036854775808");
    EXPECT_EQ(Str(std::numeric_limits<std::uint64_t>::max()).bytes(), "18446744073709551615");
    EXPECT_EQ(Str(42).bytes(), "42");
    EXPECT_EQ(Str(true).bytes(), "True");
    EXPECT_EQ(Val(Str(0.1 + 0.2)), 0.1 + 0.2) << "Str and Val round-trip";
}

} // namespace
} // namespace rendo
