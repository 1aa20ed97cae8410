#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/TextFunctions.h"

#include <gtest/gtest.h>

namespace rendo {
namespace {

TEST(TextFunctions, PositionsCountCharactersNotBytes) {
    const String text = "Grüße, 😀!";
    EXPECT_EQ(Len(text), 9);
    EXPECT_EQ(LenB(text), 14);
    EXPECT_EQ(Left(text, 3), "Grü");
    EXPECT_EQ(Right(text, 2), "😀!");
    EXPECT_EQ(Mid(text, 3, 2), "üß");
    EXPECT_EQ(Mid(text, 8), "😀!");
    EXPECT_EQ(Left(text, 100), text) << "a count past the end takes what is there";
    EXPECT_EQ(Right(text, 100), text);
    EXPECT_EQ(Mid(text, 20), "");
    EXPECT_EQ(Len(String("\xff\xfe", TextEncoding::None)), 2) << "invalid bytes count one each";

    EXPECT_THROW(Mid(text, 0), OutOfBoundsException);
    EXPECT_THROW(Left(text, -1), OutOfBoundsException);
    EXPECT_THROW(Mid(text, 1, -1), OutOfBoundsException);
}

TEST(TextFunctions, SearchIgnoresCase) {
    EXPECT_EQ(InStr("NSAppearanceNameDarkAqua", "dark"), 17);
    EXPECT_EQ(InStr("Ärger ärger", "ÄRGER"), 1);
    EXPECT_EQ(InStr(2, "Ärger ärger", "ÄRGER"), 7) << "the position counts characters";
    EXPECT_EQ(InStr("abc", "x"), 0);
    EXPECT_EQ(InStr("abc", ""), 0);
    EXPECT_EQ(InStr(10, "abc", "a"), 0);
    EXPECT_THROW(InStr(0, "abc", "a"), OutOfBoundsException);

    EXPECT_EQ(Replace("a-B-b", "b", "x").bytes(), "a-x-b");
    EXPECT_EQ(ReplaceAll("a-B-b", "b", "xb").bytes(), "a-xb-xb") << "replacements are not searched again";
    EXPECT_EQ(ReplaceAll("<appName> and <APPNAME>", "<appName>", "Kivo").bytes(), "Kivo and Kivo");
    EXPECT_EQ(ReplaceAll("abc", "", "x").bytes(), "abc");
}

struct FieldCase {
    const char* name;
    String source;
    String delimiter;
    std::vector<std::string> fields;
};

TEST(TextFunctions, FieldsSplitOnTheDelimiter) {
    const FieldCase cases[] = {
        { "plain", "a,b,,c", ",", { "a", "b", "", "c" } },
        { "delimiter matched ignoring case", "1X2x3", "x", { "1", "2", "3" } },
        { "several characters", "a<br>b", "<BR>", { "a", "b" } },
        { "no delimiter", "abc", ",", { "abc" } },
        { "empty text is one empty field", "", ",", { "" } },
        { "trailing delimiter", "a,", ",", { "a", "" } },
        { "empty delimiter gives characters", "añ😀", "", { "a", "ñ", "😀" } },
    };
    for (const auto& test : cases) {
        const std::vector<String> fields = Split(test.source, test.delimiter);
        ASSERT_EQ(fields.size(), test.fields.size()) << test.name;
        for (std::size_t i = 0; i < fields.size(); ++i) {
            EXPECT_EQ(fields[i].bytes(), test.fields[i]) << test.name << " field " << i;
            EXPECT_EQ(NthField(test.source, test.delimiter, static_cast<std::int64_t>(i + 1)).bytes(),
                      test.fields[i])
                << test.name;
        }
        EXPECT_EQ(CountFields(test.source, test.delimiter), static_cast<std::int64_t>(test.fields.size()))
            << test.name;
    }
    EXPECT_EQ(NthField("a,b", ",", 0), "");
    EXPECT_EQ(NthField("a,b", ",", 3), "");
    EXPECT_EQ(Join({ "a", "b", "c" }, ", ").bytes(), "a, b, c");
    EXPECT_EQ(Join({}, ", ").bytes(), "");
}

TEST(TextFunctions, TrimRemovesWhiteSpaceAtTheEnds) {
    const String text = " \t\u00a0 inner  space\r\n ";
    EXPECT_EQ(Trim(text).bytes(), "inner  space");
    EXPECT_EQ(LTrim(text).bytes(), "inner  space\r\n ");
    EXPECT_EQ(RTrim(text).bytes(), " \t\u00a0 inner  space");
    EXPECT_EQ(Trim("   ").bytes(), "");
}

TEST(TextFunctions, CaseMappingIsUnicodeAware) {
    EXPECT_EQ(Uppercase("grüße, σοφία").bytes(), "GRÜßE, ΣΟΦΊΑ");
    EXPECT_EQ(Lowercase("ÉCOLE").bytes(), "école");
    EXPECT_EQ(Titlecase("plain text document").bytes(), "Plain Text Document");
    EXPECT_EQ(Titlecase("zip archive (don't mIX)").bytes(), "Zip Archive (Don't MIX)");
    EXPECT_EQ(Titlecase("élan vital").bytes(), "Élan Vital");
    const String binary("a\xff", TextEncoding::None);
    EXPECT_EQ(Uppercase(binary).bytes(), "A\xff") << "bytes that are not text pass through";
    EXPECT_EQ(Uppercase(binary).Encoding(), TextEncoding::None);
}

TEST(TextFunctions, CharacterCodes) {
    EXPECT_EQ(Asc("A"), 65);
    EXPECT_EQ(Asc("€uro"), 0x20AC);
    EXPECT_EQ(Asc(""), 0);
    EXPECT_EQ(Asc(String("\xff", TextEncoding::None)), 255);
    EXPECT_EQ(AscB("€"), 0xE2);
    EXPECT_EQ(Chr(0x1F600).bytes(), "😀");
    EXPECT_EQ(ChrB(200).bytes(), "\xc8");
    EXPECT_EQ(ChrB(200).Encoding(), TextEncoding::None);
    EXPECT_THROW(Chr(0xD800), InvalidArgumentException);
    EXPECT_THROW(Chr(0x110000), InvalidArgumentException);
    EXPECT_THROW(ChrB(256), InvalidArgumentException);
}

TEST(TextFunctions, CompareModes) {
    EXPECT_EQ(Compare("abc", "ABC"), 0);
    EXPECT_EQ(Compare("abc", "ABC", ComparisonOptions::CaseSensitive), 1);
    EXPECT_EQ(StrComp("a", "B", 0), 1) << "binary: 'a' is above 'B'";
    EXPECT_EQ(StrComp("a", "B", 1), -1);
    EXPECT_EQ(StrComp("b", "b", 0), 0);
}

} // namespace
} // namespace rendo
