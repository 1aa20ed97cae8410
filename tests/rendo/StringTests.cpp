#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/String.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace rendo {
namespace {

struct EqualityCase {
    const char* name;
    String left;
    String right;
    bool equal;
};

TEST(String, EqualityIgnoresCaseAndAgreesWithTheHash) {
    const EqualityCase cases[] = {
        { "ascii", "Hello World", "hELLO wORLD", true },
        { "different text", "abc", "abd", false },
        { "prefix", "abc", "ab", false },
        { "accented letters", "ÄRGER über", "ärger ÜBER", true },
        { "greek", "ΣΊΣΥΦΟΣ", "σίσυφοσ", true },
        { "kelvin sign folds to k", "\u212A", "k", true },
        { "one-to-one folding only", "straße", "STRASSE", false },
        { "empty", "", "", true },
        { "raw bytes compare as themselves", String("\xff\x41", TextEncoding::None),
          "\xff"
          "a",
          true },
        { "different raw bytes", "\xfe", "\xff", false },
        { "utf-16 equals utf-8 of the same text", ConvertEncoding("Grüße", Encodings::UTF16BE), "GRÜßE",
          true },
    };
    for (const auto& test : cases) {
        EXPECT_EQ(test.left == test.right, test.equal) << test.name;
        EXPECT_EQ(test.right == test.left, test.equal) << test.name;
        if (test.equal) {
            EXPECT_EQ(test.left.hash(), test.right.hash()) << test.name;
        }
    }
}

// Names whose unkeyed hash (FNV-1a over the folded characters, as the hash once was) puts them all in
// one bucket of a table gather there no more than any names do: a Dictionary of names read from
// outside (ParseJSON's objects) would otherwise walk all of them at each insert.
TEST(String, NamesChosenAgainstAnUnkeyedHashDoNotGather) {
    constexpr std::uint64_t kBuckets = 4099;
    const auto unkeyedHash = [](const std::string& text) {
        std::uint64_t hash = 0xcbf29ce484222325ull;
        for (const char character : text)
            hash = (hash ^ static_cast<unsigned char>(character)) * 0x100000001b3ull;
        return hash;
    };
    std::vector<String> names;
    for (int candidate = 0; names.size() < 1000; ++candidate) {
        const std::string name = "k" + std::to_string(candidate);
        if (unkeyedHash(name) % kBuckets == 0)
            names.emplace_back(name);
    }
    const auto gathered = std::count_if(names.begin(), names.end(),
                                        [](const String& name) { return name.hash() % kBuckets == 0; });
    EXPECT_LT(gathered, 20) << "of 1,000 names, one in 4,099 of which would share a bucket by chance";
}

TEST(String, OrderingIgnoresCase) {
    EXPECT_LT(String("apple"), String("Banana")) << "bytes alone would put 'B' first";
    EXPECT_LT(String("Zebra"), String("zebras"));
    EXPECT_GT(String("éclair"), String("Eclair"));
    EXPECT_EQ(String("ABC") <=> String("abc"), std::weak_ordering::equivalent);

    std::unordered_set<String> names { "Alpha", "ALPHA", "beta" };
    EXPECT_EQ(names.size(), 2u);
}

TEST(String, ConcatenationMeetsInUtf8) {
    String text = "a";
    text += ConvertEncoding("ü", Encodings::UTF16);
    EXPECT_EQ(text.Encoding(), TextEncoding::UTF8);
    EXPECT_EQ(text.bytes(), "a\xc3\xbc");

    const String binary("\x01\x02", TextEncoding::None);
    EXPECT_EQ((String() + binary).Encoding(), TextEncoding::None)
        << "appending to nothing keeps the encoding";
    EXPECT_EQ((binary + binary).bytes(), std::string("\x01\x02\x01\x02"));
    EXPECT_EQ((String("x") + EndOfLine()).bytes(), "x\n");
}

struct ConversionCase {
    const char* name;
    String source;
    TextEncoding target;
    std::string bytes;
};

TEST(String, ConvertEncodingTranscodesTheCharacters) {
    const ConversionCase cases[] = {
        { "to utf-16le", "Aé", Encodings::UTF16LE, std::string("A\0\xe9\0", 4) },
        { "to utf-16be with a surrogate pair", "😀", Encodings::UTF16BE, std::string("\xd8\x3d\xde\x00", 4) },
        { "to ascii replaces what does not fit", "Aé€", Encodings::ASCII, "A??" },
        { "to latin 1", "é", Encodings::ISOLatin1, "\xe9" },
        { "latin 1 to utf-8", String("\xe9", TextEncoding::ISOLatin1), Encodings::UTF8, "\xc3\xa9" },
        { "utf-16 back to utf-8", String(std::string("\x3d\xd8\x00\xde", 4), Encodings::UTF16LE),
          Encodings::UTF8, "😀" },
        { "an unpaired surrogate becomes U+FFFD", String(std::string("\x00\xd8", 2), Encodings::UTF16LE),
          Encodings::UTF8, "\xef\xbf\xbd" },
    };
    for (const auto& test : cases) {
        const String converted = ConvertEncoding(test.source, test.target);
        EXPECT_EQ(converted.bytes(), test.bytes) << test.name;
        EXPECT_EQ(converted.Encoding(), test.target) << test.name;
    }
    EXPECT_THROW(ConvertEncoding("x", TextEncoding::None), InvalidArgumentException);
}

TEST(String, DefineEncodingKeepsTheBytes) {
    const String raw(std::string("h\0i\0", 4), TextEncoding::None);
    const String text = DefineEncoding(raw, Encodings::UTF16LE);
    EXPECT_EQ(text.bytes(), raw.bytes());
    EXPECT_EQ(text.str(), "hi");
    EXPECT_EQ(text, "HI");
}

TEST(String, Utf16RoundTrips) {
    const String text = "Zoë 😀";
    const std::u16string units = ToUTF16(text);
    EXPECT_EQ(units, u"Zoë 😀");
    EXPECT_EQ(FromUTF16(units).bytes(), text.bytes());
    EXPECT_EQ(InternetName(Encodings::UTF8), "UTF-8");
    EXPECT_EQ(InternetName(TextEncoding::None), "");
}

} // namespace
} // namespace rendo
