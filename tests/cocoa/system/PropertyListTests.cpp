#include "platform/cocoa/foundation/KeyedHash.h"
#include "platform/cocoa/foundation/system/NSPropertyListSerialization.h"
#include "tests/cocoa/FoundationTest.h"
#include "tests/support/Harness.h"
#include "tests/support/SpecialFiles.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kivo::test {
namespace {

namespace fs = std::filesystem;

using PropertyList = FoundationTest;

id serialization() {
    return classNamed("NSPropertyListSerialization");
}

id dataOf(std::string_view bytes) {
    return cocoa::makeNSData(bytes.data(), bytes.size());
}

std::string bytesOf(id data) {
    return std::string(static_cast<const char*>(objc::send<const void*>(data, "bytes"_sel)),
                       objc::send<NSUInteger>(data, "length"_sel));
}

id write(id plist, NSUInteger format, id* error = nullptr) {
    return objc::send<id>(serialization(), "dataWithPropertyList:format:options:error:"_sel, plist, format,
                          NSUInteger(0), error);
}

id read(id data, NSUInteger options, NSUInteger* format = nullptr, id* error = nullptr) {
    return objc::send<id>(serialization(), "propertyListWithData:options:format:error:"_sel, data, options,
                          format, error);
}

id date(double sinceReference) {
    return objc::send<id>(classNamed("NSDate"), "dateWithTimeIntervalSinceReferenceDate:"_sel,
                          sinceReference);
}

id plainObject() {
    return objc_autorelease(objc::send<id>(classNamed("NSObject"), "new"_sel));
}

// One of each kind a property list holds, nested.
id sample() {
    id inner = cocoa::makeNSDictionary(
        { { ns("empty"), cocoa::makeNSArray({}) }, { ns("bytes"), dataOf(std::string_view("\0\xff", 2)) } });
    return cocoa::makeNSDictionary({
        { ns("text"), ns("gr\u00fc\u00dfe <&> \u2603") },
        { ns("negative"), cocoa::makeNSNumber(-42L) },
        { ns("large"), cocoa::makeNSNumber(1LL << 40) },
        { ns("real"), cocoa::makeNSNumber(0.1) },
        { ns("yes"), cocoa::makeNSNumber(true) },
        { ns("when"), date(599627045) }, // XML keeps whole seconds
        { ns("list"), cocoa::makeNSArray({ ns("a"), cocoa::makeNSNumber(1), inner }) },
    });
}

TEST_F(PropertyList, RoundTripsEveryKindInBothFormats) {
    for (NSUInteger format :
         { NSUInteger(NSPropertyListXMLFormat_v1_0), NSUInteger(NSPropertyListBinaryFormat_v1_0) }) {
        SCOPED_TRACE(format);
        id data = write(sample(), format);
        ASSERT_NE(data, nil);
        EXPECT_EQ(bytesOf(data).starts_with("bplist00"), format == NSPropertyListBinaryFormat_v1_0);
        NSUInteger detected = 0;
        id back = read(data, NSPropertyListImmutable, &detected);
        EXPECT_EQ(detected, format);
        EXPECT_TRUE(objc::send<BOOL>(back, "isEqual:"_sel, sample()));
        // Booleans stay booleans, integers integers and reals reals.
        EXPECT_TRUE(isKindOf(objc::send<id>(back, "objectForKey:"_sel, ns("yes")), "__NSCFBoolean"));
        EXPECT_STREQ(
            objc::send<const char*>(objc::send<id>(back, "objectForKey:"_sel, ns("real")), "objCType"_sel),
            "d");
        EXPECT_EQ(objc::send<long long>(objc::send<id>(back, "objectForKey:"_sel, ns("negative")),
                                        "longLongValue"_sel),
                  -42);
    }
}

TEST_F(PropertyList, WritesXmlByDefaultLayout) {
    std::string xml =
        bytesOf(write(cocoa::makeNSDictionary({ { ns("key"), ns("a<b") } }), NSPropertyListXMLFormat_v1_0));
    EXPECT_NE(xml.find("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\""), std::string::npos);
    EXPECT_NE(xml.find("<key>key</key>"), std::string::npos);
    EXPECT_NE(xml.find("<string>a&lt;b</string>"), std::string::npos);
}

TEST_F(PropertyList, MutabilityOptionsDecideWhatCanChange) {
    struct Case {
        const char* name;
        NSUInteger options;
        bool mutableContainers;
        bool mutableLeaves;
    } cases[] = {
        { "immutable", NSPropertyListImmutable, false, false },
        { "mutable containers", NSPropertyListMutableContainers, true, false },
        { "containers and leaves", NSPropertyListMutableContainersAndLeaves, true, true },
    };
    id data = write(sample(), NSPropertyListBinaryFormat_v1_0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        id root = read(data, c.options);
        id list = objc::send<id>(root, "objectForKey:"_sel, ns("list"));
        id nested = objc::send<id>(list, "objectAtIndex:"_sel, NSUInteger(2));
        EXPECT_EQ(isKindOf(root, "NSMutableDictionary"), c.mutableContainers);
        EXPECT_EQ(isKindOf(list, "NSMutableArray"), c.mutableContainers);
        EXPECT_EQ(isKindOf(nested, "NSMutableDictionary"), c.mutableContainers);
        EXPECT_EQ(isKindOf(objc::send<id>(root, "objectForKey:"_sel, ns("text")), "NSMutableString"),
                  c.mutableLeaves);
        EXPECT_EQ(isKindOf(objc::send<id>(nested, "objectForKey:"_sel, ns("bytes")), "NSMutableData"),
                  c.mutableLeaves);
    }
}

TEST_F(PropertyList, DamagedDataGivesNilAndAnError) {
    std::string binary = bytesOf(write(sample(), NSPropertyListBinaryFormat_v1_0));
    std::string xml = bytesOf(write(sample(), NSPropertyListXMLFormat_v1_0));
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        { "empty", "" },
        { "plain text", "hello, world" },
        { "html", "<html><body>no plist</body></html>" },
        { "xml cut short", xml.substr(0, xml.size() / 2) },
        { "binary cut short", binary.substr(0, binary.size() - 12) },
        { "binary header only", "bplist00" },
        { "bad utf-8", "<?xml version=\"1.0\"?><plist version=\"1.0\"><string>\xff\xfe</string></plist>" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        id error = nil;
        EXPECT_EQ(read(dataOf(c.bytes), NSPropertyListImmutable, nullptr, &error), nil);
        ASSERT_NE(error, nil);
        EXPECT_EQ(text(objc::send<id>(error, "domain"_sel)), "NSCocoaErrorDomain");
        EXPECT_EQ(objc::send<NSInteger>(error, "code"_sel), NSPropertyListReadCorruptError);
    }
    EXPECT_EQ(read(nil, NSPropertyListImmutable), nil) << "nil data, and no error pointer, is fine too";
}

// A binary list of `count` arrays, each holding the next (or, with `shared`, holding the next twice).
std::string nestedBinary(std::uint32_t count, bool shared) {
    auto bigEndian = [](std::uint64_t value, int size) {
        std::string bytes;
        for (int i = size - 1; i >= 0; --i)
            bytes += static_cast<char>(value >> (8 * i));
        return bytes;
    };
    std::string objects;
    std::string offsets;
    for (std::uint32_t i = 0; i < count; ++i) {
        offsets += bigEndian(8 + objects.size(), 4);
        bool last = i + 1 == count;
        objects += static_cast<char>(last ? 0xA0 : shared ? 0xA2 : 0xA1);
        for (int reference = 0; !last && reference < (shared ? 2 : 1); ++reference)
            objects += bigEndian(i + 1, 4);
    }
    std::string trailer = std::string(6, '\0') + '\4' + '\4' + bigEndian(count, 8) + bigEndian(0, 8) +
                          bigEndian(8 + objects.size(), 8);
    return "bplist00" + objects + offsets + trailer;
}

std::string repeated(std::string_view text, int times) {
    std::string result;
    for (int i = 0; i < times; ++i)
        result += text;
    return result;
}

TEST_F(PropertyList, HostileNestingIsRefusedWithoutOverflowingTheStack) {
    // libplist frees nested containers recursively, and copies a shared one at every place it is in;
    // the scan before it once counted tags without reading XML, and searched to the end of the text
    // for every unclosed tag.
    const std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        { "deep XML", xml + repeated("<array>", 200000) },
        { "closing tags inside comments", xml + repeated("<array><!-- </array> -->", 200000) },
        { "a carriage return inside the tags", xml + repeated("<array\r>", 200000) },
        { "unclosed tags (read once, not once per tag)", "<" + repeated("<array", 700000) },
        { "deep binary", nestedBinary(200000, false) },
        { "binary sharing one array at every level", nestedBinary(40, true) },
        { "binary sharing arrays into four million values", nestedBinary(22, true) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        id error = nil;
        EXPECT_EQ(read(dataOf(c.bytes), NSPropertyListImmutable, nullptr, &error), nil);
        EXPECT_EQ(objc::send<NSInteger>(error, "code"_sel), NSPropertyListReadCorruptError);
    }
    EXPECT_EQ(
        objc::send<NSUInteger>(read(dataOf(nestedBinary(200, false)), NSPropertyListImmutable), "count"_sel),
        1u)
        << "moderate nesting reads";
    EXPECT_EQ(objc::send<NSUInteger>(read(dataOf(xml + "<array><!-- <array> --><array/></array></plist>"),
                                          NSPropertyListImmutable),
                                     "count"_sel),
              1u)
        << "comments read";
}

// A binary list of one dictionary { key: value } whose strings are UTF-16.
std::string binaryDictionary(std::u16string_view key, std::u16string_view value) {
    auto utf16 = [](std::u16string_view text) {
        std::string bytes(1, static_cast<char>(0x60 | text.size()));
        for (char16_t unit : text)
            bytes += { static_cast<char>(unit >> 8), static_cast<char>(unit & 0xFF) };
        return bytes;
    };
    std::string objects = std::string("\xD1\x01\x02", 3) + utf16(key) + utf16(value);
    std::string offsets { 8, 11, static_cast<char>(11 + 1 + 2 * key.size()) };
    std::string trailer = std::string(6, '\0') + "\1\1" + std::string(7, '\0') + "\3" + std::string(8, '\0') +
                          std::string(7, '\0') + static_cast<char>(8 + objects.size());
    return "bplist00" + objects + offsets + trailer;
}

TEST_F(PropertyList, ANulInsideAStringOrKeyIsRefusedWithTheUsualError) {
    // libplist aborted the process when it handed out a string holding U+0000.
    const std::string nul(1, '\0');
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        { "XML string", "<plist><string>a" + nul + "b</string></plist>" },
        { "XML key", "<plist><dict><key>a" + nul + "b</key><string>c</string></dict></plist>" },
        { "binary string", binaryDictionary(u"key", std::u16string(u"a\0b", 3)) },
        { "binary key", binaryDictionary(std::u16string(u"k\0y", 3), u"value") },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        id error = nil;
        EXPECT_EQ(read(dataOf(c.bytes), NSPropertyListImmutable, nullptr, &error), nil);
        EXPECT_EQ(objc::send<NSInteger>(error, "code"_sel), NSPropertyListReadCorruptError);
    }
    id clean = read(dataOf(binaryDictionary(u"key", u"value")), NSPropertyListImmutable);
    EXPECT_EQ(text(objc::send<id>(clean, "objectForKey:"_sel, ns("key"))), "value")
        << "the fixture itself reads";
}

TEST_F(PropertyList, ValuesNoPropertyListHoldsAreRefused) {
    id withObject = cocoa::makeNSDictionary({ { ns("view"), plainObject() } });
    id nonStringKey = cocoa::makeNSDictionary({ { cocoa::makeNSNumber(1), ns("one") } });
    id selfHolding = objc::send<id>(classNamed("NSMutableArray"), "array"_sel);
    objc::send<void>(selfHolding, "addObject:"_sel, selfHolding);
    for (id plist : { withObject, nonStringKey, selfHolding }) {
        id error = nil;
        EXPECT_EQ(write(plist, NSPropertyListXMLFormat_v1_0, &error), nil);
        ASSERT_NE(error, nil);
        EXPECT_EQ(objc::send<NSInteger>(error, "code"_sel), NSPropertyListWriteInvalidError);
        EXPECT_FALSE(objc::send<BOOL>(serialization(), "propertyList:isValidForFormat:"_sel, plist,
                                      NSUInteger(NSPropertyListXMLFormat_v1_0)));
    }
    objc::send<void>(selfHolding, "removeAllObjects"_sel);
    EXPECT_TRUE(objc::send<BOOL>(serialization(), "propertyList:isValidForFormat:"_sel, sample(),
                                 NSUInteger(NSPropertyListBinaryFormat_v1_0)));
    EXPECT_FALSE(objc::send<BOOL>(serialization(), "propertyList:isValidForFormat:"_sel, sample(),
                                  NSUInteger(NSPropertyListOpenStepFormat)))
        << "OpenStep property lists are not written";
}

// Keys whose unkeyed hash (FNV-1a over the UTF-16 units, as NSString's hash once was) puts them all
// in one bucket of the table a dictionary of them grows to: every look-up in a dictionary read
// from outside would walk all of them. Their hashes spread no worse than any keys' do.
std::vector<std::string> keysChosenAgainstAnUnkeyedHash(std::size_t count, std::size_t buckets) {
    const auto unkeyedHash = [](const std::string& key) {
        std::uint64_t hash = 0xcbf29ce484222325ull;
        for (const char unit : key)
            hash = (hash ^ static_cast<unsigned char>(unit)) * 0x100000001b3ull;
        return hash;
    };
    std::vector<std::string> keys;
    for (int candidate = 0; keys.size() < count; ++candidate) {
        std::string key = "k" + std::to_string(candidate);
        if (unkeyedHash(key) % buckets == 0)
            keys.push_back(std::move(key));
    }
    return keys;
}

// The most keys of `dictionary` that share one of `buckets` buckets by their -hash.
std::size_t fullestBucket(id dictionary, std::size_t buckets) {
    std::vector<std::size_t> load(buckets);
    id keys = objc::send<id>(dictionary, "allKeys"_sel);
    for (NSUInteger i = 0; i < objc::send<NSUInteger>(keys, "count"_sel); ++i)
        ++load[objc::send<NSUInteger>(objc::send<id>(keys, "objectAtIndex:"_sel, i), "hash"_sel) % buckets];
    return *std::max_element(load.begin(), load.end());
}

TEST_F(PropertyList, KeysChosenAgainstAnUnkeyedHashSpreadOverTheTable) {
    constexpr std::size_t kKeys = 1000;
    // The bucket count the dictionary's table (a std::unordered_map grown key by key) reaches.
    std::unordered_map<std::size_t, bool> grown;
    for (std::size_t i = 0; i < kKeys; ++i)
        grown.emplace(i, true);
    const std::size_t buckets = grown.bucket_count();
    const std::vector<std::string> keys = keysChosenAgainstAnUnkeyedHash(kKeys, buckets);

    id made = objc::send<id>(classNamed("NSMutableDictionary"), "dictionary"_sel);
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>";
    for (const std::string& key : keys) {
        objc::send<void>(made, "setObject:forKey:"_sel, cocoa::makeNSNumber(true), ns(key));
        xml += "<key>" + key + "</key><true/>";
    }
    xml += "</dict></plist>";
    id fromXml = read(dataOf(xml), 0);
    ASSERT_NE(fromXml, nil);

    const std::pair<const char*, id> dictionaries[] = { { "filled key by key", made },
                                                        { "read from XML", fromXml } };
    for (const auto& [how, dictionary] : dictionaries) {
        EXPECT_EQ(objc::send<NSUInteger>(dictionary, "count"_sel), kKeys) << how;
        EXPECT_NE(objc::send<id>(dictionary, "objectForKey:"_sel, ns(keys.back())), nil) << how;
        EXPECT_LT(fullestBucket(dictionary, buckets), 20u)
            << how << ": of " << kKeys << " keys in " << buckets << " buckets, a look-up walks them all";
    }
}

// The keys above spread under an unkeyed hash too: what holds against keys chosen beforehand is a
// hash that changes with the process's key.
TEST_F(PropertyList, AKeysHashDependsOnTheProcesssKey) {
    const auto hashUnder = [](std::uint64_t first, std::uint64_t second) {
        const cocoa::HashKeyForTesting key(first, second);
        return objc::send<NSUInteger>(ns("CFBundleName"), "hash"_sel);
    };
    EXPECT_EQ(hashUnder(1, 2), hashUnder(1, 2));
    EXPECT_NE(hashUnder(1, 2), hashUnder(2, 1));
    EXPECT_NE(hashUnder(1, 2), objc::send<NSUInteger>(ns("CFBundleName"), "hash"_sel))
        << "the process's own key";
}

class PropertyListFiles : public PropertyList {
protected:
    void SetUp() override {
        m_folder =
            sandboxHome() / "plist-files" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(m_folder);
    }

    id urlOf(const char* name) {
        return objc::send<id>(classNamed("NSURL"), "fileURLWithPath:"_sel, ns((m_folder / name).string()));
    }

    fs::path m_folder;
};

TEST_F(PropertyListFiles, CollectionsReadWhatTheyWroteAndOnlyTheirOwnShape) {
    id url = urlOf("settings.plist");
    EXPECT_TRUE(objc::send<BOOL>(sample(), "writeToURL:atomically:"_sel, url, YES));
    id back = objc::send<id>(classNamed("NSDictionary"), "dictionaryWithContentsOfURL:"_sel, url);
    EXPECT_TRUE(objc::send<BOOL>(back, "isEqual:"_sel, sample()));
    EXPECT_FALSE(isKindOf(back, "NSMutableDictionary"));
    id editable = objc::send<id>(objc::send<id>(classNamed("NSMutableDictionary"), "alloc"_sel),
                                 "initWithContentsOfURL:"_sel, url);
    EXPECT_TRUE(isKindOf(editable, "NSMutableDictionary"));
    EXPECT_TRUE(isKindOf(objc::send<id>(editable, "objectForKey:"_sel, ns("list")), "NSMutableArray"));
    objc_release(editable);

    // A file that holds an array is no dictionary, and the other way round.
    EXPECT_EQ(objc::send<id>(classNamed("NSArray"), "arrayWithContentsOfURL:"_sel, url), nil);
    id list = urlOf("list.plist");
    EXPECT_TRUE(objc::send<BOOL>(cocoa::makeNSArray({ ns("x") }), "writeToURL:atomically:"_sel, list, NO));
    id error = nil;
    EXPECT_EQ(
        objc::send<id>(classNamed("NSDictionary"), "dictionaryWithContentsOfURL:error:"_sel, list, &error),
        nil);
    EXPECT_EQ(objc::send<NSInteger>(error, "code"_sel), 259);
    EXPECT_EQ(objc::send<NSUInteger>(
                  objc::send<id>(classNamed("NSArray"), "arrayWithContentsOfURL:"_sel, list), "count"_sel),
              1u);

    error = nil;
    EXPECT_EQ(objc::send<id>(classNamed("NSDictionary"), "dictionaryWithContentsOfURL:error:"_sel,
                             urlOf("missing.plist"), &error),
              nil);
    EXPECT_EQ(objc::send<NSInteger>(error, "code"_sel), 260);
}

TEST_F(PropertyListFiles, OnlyRegularFilesAreRead) {
    // A FIFO made the reader wait for a writer for ever, a link to /dev/zero filled the memory.
    for (const SpecialFileCase& c : kSpecialFiles) {
        SCOPED_TRACE(c.name);
        makeSpecialFile(m_folder / "special.plist", c.kind);
        id error = nil;
        EXPECT_EQ(objc::send<id>(classNamed("NSDictionary"), "dictionaryWithContentsOfURL:error:"_sel,
                                 urlOf("special.plist"), &error),
                  nil);
        EXPECT_NE(error, nil);
        EXPECT_EQ(objc::send<id>(classNamed("NSArray"), "arrayWithContentsOfFile:"_sel,
                                 ns((m_folder / "special.plist").string())),
                  nil);
    }
}

TEST_F(PropertyListFiles, AFailedWriteLeavesTheOldFile) {
    id url = urlOf("kept.plist");
    ASSERT_TRUE(objc::send<BOOL>(sample(), "writeToURL:atomically:"_sel, url, YES));
    id bad = cocoa::makeNSDictionary({ { ns("x"), plainObject() } });
    id error = nil;
    EXPECT_FALSE(objc::send<BOOL>(bad, "writeToURL:error:"_sel, url, &error));
    EXPECT_EQ(objc::send<NSInteger>(error, "code"_sel), NSPropertyListWriteInvalidError);
    EXPECT_TRUE(
        objc::send<BOOL>(objc::send<id>(classNamed("NSDictionary"), "dictionaryWithContentsOfURL:"_sel, url),
                         "isEqual:"_sel, sample()));
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
}

} // namespace
} // namespace kivo::test
