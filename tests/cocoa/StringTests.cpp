#include "tests/cocoa/FoundationTest.h"

#include "tests/support/Harness.h"

#include <climits>
#include <cstring>
#include <vector>

namespace kivo::test {
namespace {

using Strings = FoundationTest;

id stringClass() {
    return classNamed("NSString");
}

TEST_F(Strings, Utf8InAndOutWithUtf16Length) {
    struct Case {
        const char* utf8;
        NSUInteger length;
    };
    const Case cases[] = {
        { "", 0 },
        { "plain", 5 },
        { "caf\u00e9", 4 },
        { "e\u0301", 2 },    // decomposed accent: two units
        { "\U0001F600", 2 }, // an emoji is a surrogate pair
        { "\u65e5\u672c\u8a9e", 3 },
        { "\xEF\xBB\xBF"
          "bom",
          4 }, // a byte order mark stays a character
    };
    for (const Case& c : cases) {
        id string = objc::send<id>(stringClass(), "stringWithUTF8String:"_sel, c.utf8);
        ASSERT_NE(string, nil) << c.utf8;
        EXPECT_EQ(objc::send<NSUInteger>(string, "length"_sel), c.length) << c.utf8;
        EXPECT_STREQ(objc::send<const char*>(string, "UTF8String"_sel), c.utf8);
        EXPECT_EQ(text(string), c.utf8);
    }
    id emoji = ns("\U0001F600");
    EXPECT_EQ(objc::send<unichar>(emoji, "characterAtIndex:"_sel, NSUInteger(0)), 0xD83D);
    EXPECT_EQ(objc::send<unichar>(emoji, "characterAtIndex:"_sel, NSUInteger(1)), 0xDE00);
    // Half a surrogate pair has no UTF-8 form: it comes out as the replacement character.
    id half = objc::send<id>(emoji, "substringToIndex:"_sel, NSUInteger(1));
    EXPECT_EQ(text(half), "\uFFFD");
    EXPECT_STREQ(objc::send<const char*>(half, "UTF8String"_sel), "\uFFFD");
}

TEST_F(Strings, BadInputIsRefusedClearly) {
    EXPECT_EQ(objc::send<id>(stringClass(), "stringWithUTF8String:"_sel, "bad \xff byte"), nil);
    EXPECT_EQ(raised([] { ns("\xc3"); }).name, "NSInvalidArgumentException");
    EXPECT_EQ(raised([] {
                  objc::send<id>(stringClass(), "stringWithUTF8String:"_sel,
                                 static_cast<const char*>(nullptr));
              }).reason,
              "*** -[NSString initWithUTF8String:]: NULL cString");
    EXPECT_EQ(raised([] { objc::send<id>(ns("a"), "stringByAppendingString:"_sel, nil); }).reason,
              "*** -[NSString stringByAppendingString:]: nil argument");
    EXPECT_EQ(raised([] { cocoa::toStdString(cocoa::makeNSNumber(1)); }).name, "NSInvalidArgumentException");
    EXPECT_EQ(cocoa::toStdString(nil), "");
}

TEST_F(Strings, UtfSixteenCharactersBuildStrings) {
    const unichar units[] = { 0x48, 0xD83D, 0xDE00 };
    id string = objc::send<id>(stringClass(), "stringWithCharacters:length:"_sel,
                               static_cast<const unichar*>(units), NSUInteger(3));
    EXPECT_EQ(text(string), "H\U0001F600");
}

TEST_F(Strings, IndexesAndRangesOutsideTheTextRaise) {
    id word = ns("h\u00e9llo");
    EXPECT_EQ(text(objc::send<id>(word, "substringWithRange:"_sel, NSMakeRange(1, 2))), "\u00e9l");
    EXPECT_EQ(text(objc::send<id>(word, "substringFromIndex:"_sel, NSUInteger(5))), "");
    EXPECT_EQ(text(objc::send<id>(word, "substringToIndex:"_sel, NSUInteger(2))), "h\u00e9");

    struct Case {
        std::function<void()> send;
        const char* reason;
    };
    const Case cases[] = {
        { [&] { objc::send<id>(word, "substringWithRange:"_sel, NSMakeRange(3, 5)); },
          "*** -[NSString substringWithRange:]: Range {3, 5} out of bounds; string length 5" },
        { [&] { objc::send<id>(word, "substringWithRange:"_sel, NSMakeRange(2, NSUIntegerMax)); },
          "*** -[NSString substringWithRange:]: Range {2, 18446744073709551615} out of bounds; string length "
          "5" },
        { [&] { objc::send<id>(word, "substringFromIndex:"_sel, NSUInteger(6)); },
          "*** -[NSString substringFromIndex:]: Index 6 out of bounds; string length 5" },
        { [&] { objc::send<id>(word, "substringToIndex:"_sel, NSUInteger(9)); },
          "*** -[NSString substringToIndex:]: Index 9 out of bounds; string length 5" },
        { [&] { objc::send<unichar>(word, "characterAtIndex:"_sel, NSUInteger(5)); },
          "*** -[NSString characterAtIndex:]: Index 5 out of bounds; string length 5" },
    };
    for (const Case& c : cases) {
        Raised error = raised(c.send);
        EXPECT_EQ(error.name, "NSRangeException");
        EXPECT_EQ(error.reason, c.reason);
    }
}

TEST_F(Strings, SearchingFindsLiteralText) {
    id text = ns("Hello, w\u00f6rld");
    EXPECT_EQ(objc::send<NSRange>(text, "rangeOfString:"_sel, ns("w\u00f6")), NSMakeRange(7, 2));
    EXPECT_EQ(objc::send<NSRange>(text, "rangeOfString:"_sel, ns("hello")), NSMakeRange(NSNotFound, 0));
    EXPECT_EQ(objc::send<NSRange>(text, "rangeOfString:"_sel, ns("")), NSMakeRange(NSNotFound, 0));
    EXPECT_TRUE(objc::send<BOOL>(text, "containsString:"_sel, ns("o, w")));
    EXPECT_FALSE(objc::send<BOOL>(text, "containsString:"_sel, ns("")));
    EXPECT_TRUE(objc::send<BOOL>(text, "hasPrefix:"_sel, ns("Hell")));
    EXPECT_TRUE(objc::send<BOOL>(text, "hasSuffix:"_sel, ns("rld")));
    // An empty prefix or suffix is not one.
    EXPECT_FALSE(objc::send<BOOL>(text, "hasPrefix:"_sel, ns("")));
    EXPECT_FALSE(objc::send<BOOL>(text, "hasSuffix:"_sel, ns("")));
}

TEST_F(Strings, EqualityIsExactAndComparisonOrders) {
    id composed = ns("\u00e9");
    id decomposed = ns("e\u0301");
    EXPECT_FALSE(objc::send<BOOL>(composed, "isEqualToString:"_sel, decomposed));
    EXPECT_EQ(objc::send<NSComparisonResult>(composed, "compare:"_sel, decomposed), NSOrderedSame);
    EXPECT_FALSE(objc::send<BOOL>(ns("Key"), "isEqual:"_sel, ns("key")));
    EXPECT_FALSE(objc::send<BOOL>(ns("1"), "isEqual:"_sel, cocoa::makeNSNumber(1)));
    EXPECT_FALSE(objc::send<BOOL>(ns("1"), "isEqualToString:"_sel, cocoa::makeNSNumber(1)));
    EXPECT_FALSE(objc::send<BOOL>(ns(""), "isEqualToString:"_sel, nil));

    struct Case {
        const char* a;
        const char* b;
        NSComparisonResult compare;
        NSComparisonResult caseInsensitive;
    };
    const Case cases[] = {
        { "apple", "banana", NSOrderedAscending, NSOrderedAscending },
        { "b", "a", NSOrderedDescending, NSOrderedDescending },
        { "Zebra", "apple", NSOrderedAscending, NSOrderedDescending },
        { "STRASSE", "strasse", NSOrderedAscending, NSOrderedSame },
        { "abc", "abc", NSOrderedSame, NSOrderedSame },
        { "ab", "abc", NSOrderedAscending, NSOrderedAscending },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(objc::send<NSComparisonResult>(ns(c.a), "compare:"_sel, ns(c.b)), c.compare)
            << c.a << " " << c.b;
        EXPECT_EQ(objc::send<NSComparisonResult>(ns(c.a), "caseInsensitiveCompare:"_sel, ns(c.b)),
                  c.caseInsensitive)
            << c.a << " " << c.b;
    }
}

TEST_F(Strings, HashFollowsEqualityAcrossMutability) {
    id fixed = ns("same text");
    id mutableText = objc::send<id>(classNamed("NSMutableString"), "stringWithString:"_sel, ns("same text"));
    EXPECT_TRUE(objc::send<BOOL>(fixed, "isEqual:"_sel, mutableText));
    EXPECT_TRUE(objc::send<BOOL>(mutableText, "isEqual:"_sel, fixed));
    EXPECT_EQ(objc::send<NSUInteger>(fixed, "hash"_sel), objc::send<NSUInteger>(mutableText, "hash"_sel));
    EXPECT_NE(objc::send<NSUInteger>(fixed, "hash"_sel), objc::send<NSUInteger>(ns("same Text"), "hash"_sel));
}

TEST_F(Strings, CaseMappingCoversUnicode) {
    EXPECT_EQ(text(objc::send<id>(ns("Stra\u00dfe \u00c9COLE"), "uppercaseString"_sel)),
              "STRASSE \u00c9COLE");
    EXPECT_EQ(text(objc::send<id>(ns("\u00c9COLE \u0130"), "lowercaseString"_sel)), "\u00e9cole i\u0307");
}

TEST_F(Strings, SplittingAndReplacing) {
    struct Case {
        const char* text;
        const char* separator;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        { "a,b,,c", ",", { "a", "b", "", "c" } },
        { ",a,", ",", { "", "a", "" } },
        { "", ",", { "" } },
        { "abc", "", { "abc" } },
        { "one::two", "::", { "one", "two" } },
    };
    for (const Case& c : cases) {
        id parts = objc::send<id>(ns(c.text), "componentsSeparatedByString:"_sel, ns(c.separator));
        std::vector<std::string> got;
        for (NSUInteger i = 0; i < objc::send<NSUInteger>(parts, "count"_sel); ++i)
            got.push_back(text(objc::send<id>(parts, "objectAtIndex:"_sel, i)));
        EXPECT_EQ(got, c.parts) << c.text;
    }
    const char* replace = "stringByReplacingOccurrencesOfString:withString:";
    EXPECT_EQ(text(objc::send<id>(ns("aXbXc"), replace, ns("X"), ns("--"))), "a--b--c");
    EXPECT_EQ(text(objc::send<id>(ns("abc"), replace, ns(""), ns("-"))), "abc");
}

TEST_F(Strings, NumbersAreReadFromTheStart) {
    struct Case {
        const char* text;
        long long integer;
        double real;
        BOOL boolean;
    };
    const Case cases[] = {
        { "  42abc", 42, 42, YES }, { "-17", -17, -17, YES },
        { "+5", 5, 5, YES },        { "abc", 0, 0, NO },
        { "", 0, 0, NO },           { "3.5e2x", 3, 350, YES },
        { " .5", 0, 0.5, NO },      { "1e", 1, 1, YES },
        { "inf", 0, 0, NO },        { "0x10", 0, 0, NO },
        { "0005", 5, 5, YES },      { "00", 0, 0, NO },
        { "YES", 0, 0, YES },       { "\ttrue", 0, 0, YES },
        { "no", 0, 0, NO },         { "-9223372036854775809", LLONG_MIN, -9223372036854775809.0, YES },
    };
    for (const Case& c : cases) {
        id string = ns(c.text);
        EXPECT_EQ(objc::send<long long>(string, "longLongValue"_sel), c.integer) << c.text;
        EXPECT_EQ(objc::send<NSInteger>(string, "integerValue"_sel), c.integer) << c.text;
        EXPECT_DOUBLE_EQ(objc::send<double>(string, "doubleValue"_sel), c.real) << c.text;
        EXPECT_FLOAT_EQ(objc::send<float>(string, "floatValue"_sel), static_cast<float>(c.real)) << c.text;
        EXPECT_EQ(objc::send<BOOL>(string, "boolValue"_sel), c.boolean) << c.text;
    }
    EXPECT_EQ(objc::send<int>(ns("99999999999"), "intValue"_sel), INT_MAX);
    EXPECT_EQ(objc::send<int>(ns("-99999999999"), "intValue"_sel), INT_MIN);
    EXPECT_EQ(objc::send<int>(ns(" 12 "), "intValue"_sel), 12);
}

TEST_F(Strings, CopiesFollowMutability) {
    id fixed = objc::send<id>(stringClass(), "stringWithUTF8String:"_sel, "text");
    NSUInteger before = retainCount(fixed);
    id copy = objc::send<id>(fixed, "copy"_sel);
    EXPECT_EQ(copy, fixed); // an immutable string is its own copy
    EXPECT_EQ(retainCount(fixed), before + 1);
    objc_release(copy);

    id mutableCopy = objc::send<id>(fixed, "mutableCopy"_sel);
    EXPECT_NE(mutableCopy, fixed);
    EXPECT_TRUE(isKindOf(mutableCopy, "NSMutableString"));
    EXPECT_TRUE(isKindOf(mutableCopy, "NSString"));
    objc::send<void>(mutableCopy, "appendString:"_sel, ns("!"));
    EXPECT_EQ(text(fixed), "text");

    id frozen = objc::send<id>(mutableCopy, "copy"_sel);
    EXPECT_NE(frozen, mutableCopy);
    EXPECT_FALSE(isKindOf(frozen, "NSMutableString"));
    objc::send<void>(mutableCopy, "setString:"_sel, ns("changed"));
    EXPECT_EQ(text(frozen), "text!");
    objc_release(frozen);
    objc_release(mutableCopy);

    Raised error = raised([&] { objc::send<void>(fixed, "appendString:"_sel, ns("x")); });
    EXPECT_NE(error.reason.find("unrecognized selector"), std::string::npos) << error.reason;
}

TEST_F(Strings, MutableStringEditsInPlace) {
    id editable = objc::send<id>(classNamed("NSMutableString"), "stringWithCapacity:"_sel, NSUInteger(8));
    objc::send<void>(editable, "appendString:"_sel, ns("h\u00e9llo"));
    objc::send<void>(editable, "insertString:atIndex:"_sel, ns("\U0001F600 "), NSUInteger(0));
    EXPECT_EQ(text(editable), "\U0001F600 h\u00e9llo");
    objc::send<void>(editable, "deleteCharactersInRange:"_sel, NSMakeRange(0, 3));
    EXPECT_EQ(text(editable), "h\u00e9llo");
    objc::send<void>(editable, "replaceCharactersInRange:withString:"_sel, NSMakeRange(1, 1), ns("a"));
    EXPECT_EQ(text(editable), "hallo");
    objc::send<void>(editable, "appendString:"_sel, editable);
    EXPECT_EQ(text(editable), "hallohallo");

    EXPECT_EQ(raised([&] {
                  objc::send<void>(editable, "insertString:atIndex:"_sel, ns("x"), NSUInteger(11));
              }).reason,
              "*** -[NSMutableString insertString:atIndex:]: Index 11 out of bounds; string length 10");
    EXPECT_EQ(
        raised([&] { objc::send<void>(editable, "deleteCharactersInRange:"_sel, NSMakeRange(8, 3)); }).reason,
        "*** -[NSMutableString deleteCharactersInRange:]: Range {8, 3} out of bounds; string length 10");
    EXPECT_EQ(text(editable), "hallohallo");
}

// A UTF-8 pointer handed out before a mutation must stay readable until the pool drains.
TEST_F(Strings, Utf8PointerOutlivesMutation) {
    id editable = objc::send<id>(classNamed("NSMutableString"), "stringWithString:"_sel, ns("before"));
    const char* earlier = objc::send<const char*>(editable, "UTF8String"_sel);
    objc::send<void>(editable, "setString:"_sel, ns("after, and much longer than before"));
    EXPECT_STREQ(earlier, "before");
    EXPECT_STREQ(objc::send<const char*>(editable, "UTF8String"_sel), "after, and much longer than before");
}

TEST_F(Strings, PathHelpers) {
    struct Case {
        const char* path;
        const char* last;
        const char* extension;
        const char* withoutExtension;
        const char* parent;
    };
    const Case cases[] = {
        { "/tmp/scratch.tiff", "scratch.tiff", "tiff", "/tmp/scratch", "/tmp" },
        { "/tmp/scratch", "scratch", "", "/tmp/scratch", "/tmp" },
        { "/tmp/", "tmp", "", "/tmp", "/" },
        { "/tmp/lock/", "lock", "", "/tmp/lock", "/tmp" },
        { "scratch///", "scratch", "", "scratch", "" },
        { "/", "/", "", "/", "/" },
        { "", "", "", "", "" },
        { ".scratch.tiff", ".scratch.tiff", "tiff", ".scratch", "" },
        { "/tmp/.profile", ".profile", "", "/tmp/.profile", "/tmp" },
        { "scratch..tiff", "scratch..tiff", "tiff", "scratch.", "" },
        { "scratch.bundle/", "scratch.bundle", "bundle", "scratch", "" },
        { "a//b", "b", "", "a//b", "a" },
        { "/dir.d/file", "file", "", "/dir.d/file", "/dir.d" },
    };
    for (const Case& c : cases) {
        id path = ns(c.path);
        EXPECT_EQ(text(objc::send<id>(path, "lastPathComponent"_sel)), c.last) << c.path;
        EXPECT_EQ(text(objc::send<id>(path, "pathExtension"_sel)), c.extension) << c.path;
        EXPECT_EQ(text(objc::send<id>(path, "stringByDeletingPathExtension"_sel)), c.withoutExtension)
            << c.path;
        EXPECT_EQ(text(objc::send<id>(path, "stringByDeletingLastPathComponent"_sel)), c.parent) << c.path;
    }
}

TEST_F(Strings, PathsAreBuiltFromParts) {
    struct Case {
        const char* path;
        const char* part;
        const char* appended;
    };
    const Case components[] = {
        { "/tmp", "scratch.tiff", "/tmp/scratch.tiff" },
        { "/tmp/", "scratch.tiff", "/tmp/scratch.tiff" },
        { "/", "scratch.tiff", "/scratch.tiff" },
        { "", "scratch.tiff", "scratch.tiff" },
        { "a", "", "a" },
        { "a/", "/b/", "a/b" },
    };
    for (const Case& c : components)
        EXPECT_EQ(text(objc::send<id>(ns(c.path), "stringByAppendingPathComponent:"_sel, ns(c.part))),
                  c.appended)
            << c.path << " + " << c.part;
    const Case extensions[] = {
        { "/tmp/scratch.old", "tiff", "/tmp/scratch.old.tiff" },
        { "/tmp/scratch.", "tiff", "/tmp/scratch..tiff" },
        { "/tmp/", "tiff", "/tmp.tiff" },
        { "scratch", "tiff", "scratch.tiff" },
    };
    for (const Case& c : extensions)
        EXPECT_EQ(text(objc::send<id>(ns(c.path), "stringByAppendingPathExtension:"_sel, ns(c.part))),
                  c.appended)
            << c.path << " + " << c.part;
    EXPECT_EQ(objc::send<id>(ns("/"), "stringByAppendingPathExtension:"_sel, ns("tiff")), nil);
    EXPECT_EQ(objc::send<id>(ns("a"), "stringByAppendingPathExtension:"_sel, ns("x/y")), nil);

    struct Split {
        const char* path;
        std::vector<std::string> parts;
    };
    const Split splits[] = {
        { "tmp/scratch", { "tmp", "scratch" } },
        { "/tmp/scratch", { "/", "tmp", "scratch" } },
        { "/tmp//x/", { "/", "tmp", "x", "/" } },
        { "/", { "/" } },
        { "", {} },
    };
    for (const Split& s : splits) {
        id parts = objc::send<id>(ns(s.path), "pathComponents"_sel);
        std::vector<std::string> got;
        for (NSUInteger i = 0; i < objc::send<NSUInteger>(parts, "count"_sel); ++i)
            got.push_back(text(objc::send<id>(parts, "objectAtIndex:"_sel, i)));
        EXPECT_EQ(got, s.parts) << s.path;
    }
}

TEST_F(Strings, TildeExpandsToTheHomeFolder) {
    std::string home = sandboxHome().string();
    EXPECT_EQ(text(objc::send<id>(ns("~"), "stringByExpandingTildeInPath"_sel)), home);
    EXPECT_EQ(text(objc::send<id>(ns("~/Documents/"), "stringByExpandingTildeInPath"_sel)),
              home + "/Documents");
    EXPECT_EQ(text(objc::send<id>(ns("/a/~b"), "stringByExpandingTildeInPath"_sel)), "/a/~b");
    EXPECT_EQ(text(objc::send<id>(ns("~no-such-user-here/x"), "stringByExpandingTildeInPath"_sel)),
              "~no-such-user-here/x");
}

TEST_F(Strings, SelectorAndClassNamesConvert) {
    EXPECT_EQ(text(NSStringFromSelector("objectAtIndex:"_sel)), "objectAtIndex:");
    EXPECT_EQ(NSSelectorFromString(ns("count")), "count"_sel);
    EXPECT_EQ(NSClassFromString(ns("NSMutableArray")), objc_lookUpClass("NSMutableArray"));
    EXPECT_EQ(NSClassFromString(ns("NoSuchClass")), nullptr);
    EXPECT_EQ(NSClassFromString(nil), nullptr);
    EXPECT_EQ(text(NSStringFromClass(objc_lookUpClass("NSData"))), "NSData");
    EXPECT_EQ(NSStringFromSelector(nullptr), nil);
}

} // namespace
} // namespace kivo::test
