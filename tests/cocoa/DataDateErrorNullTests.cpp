#include "tests/cocoa/FoundationTest.h"

#include "tests/support/Harness.h"

#include <cstring>
#include <filesystem>
#include <fstream>

namespace kivo::test {
namespace {

using Data = FoundationTest;

namespace fs = std::filesystem;

id dataOf(std::string_view bytes) {
    return cocoa::makeNSData(bytes.data(), bytes.size());
}

std::string bytesOf(id data) {
    return std::string(static_cast<const char*>(objc::send<const void*>(data, "bytes"_sel)),
                       objc::send<NSUInteger>(data, "length"_sel));
}

// A fresh folder for one test's files inside the sandbox home.
fs::path folderFor(const char* name) {
    fs::path folder = sandboxHome() / "data-tests" / name;
    fs::create_directories(folder);
    return folder;
}

TEST_F(Data, BytesRangesAndEquality) {
    id data = dataOf(std::string_view("ab\0cd", 5));
    EXPECT_EQ(objc::send<NSUInteger>(data, "length"_sel), 5u);
    EXPECT_EQ(bytesOf(data), std::string("ab\0cd", 5));
    EXPECT_EQ(bytesOf(objc::send<id>(data, "subdataWithRange:"_sel, NSMakeRange(1, 3))),
              std::string("b\0c", 3));
    EXPECT_EQ(raised([&] { objc::send<id>(data, "subdataWithRange:"_sel, NSMakeRange(4, 2)); }).reason,
              "*** -[NSData subdataWithRange:]: range {4, 2} exceeds data length 5");
    EXPECT_TRUE(objc::send<BOOL>(data, "isEqualToData:"_sel, dataOf(std::string_view("ab\0cd", 5))));
    EXPECT_FALSE(objc::send<BOOL>(data, "isEqual:"_sel, dataOf("ab")));
    EXPECT_EQ(objc::send<NSUInteger>(data, "hash"_sel),
              objc::send<NSUInteger>(dataOf(std::string_view("ab\0cd", 5)), "hash"_sel));
    EXPECT_EQ(describe(dataOf("abc")), "{length = 3, bytes = 0x616263}");
    EXPECT_EQ(raised([] {
                  objc::send<id>(classNamed("NSData"), "dataWithBytes:length:"_sel,
                                 static_cast<const void*>(nullptr), NSUInteger(3));
              }).name,
              "NSInvalidArgumentException");
}

TEST_F(Data, MutableDataGrowsAndZeroFills) {
    id data = objc::send<id>(classNamed("NSMutableData"), "data"_sel);
    objc::send<void>(data, "appendBytes:length:"_sel, static_cast<const void*>("xy"), NSUInteger(2));
    objc::send<void>(data, "appendData:"_sel, dataOf("z"));
    objc::send<void>(data, "setLength:"_sel, NSUInteger(5));
    EXPECT_EQ(bytesOf(data), std::string("xyz\0\0", 5));
    std::memcpy(objc::send<void*>(data, "mutableBytes"_sel), "XY", 2);
    EXPECT_EQ(bytesOf(data), std::string("XYz\0\0", 5));
    objc::send<void>(data, "setLength:"_sel, NSUInteger(1));
    EXPECT_EQ(bytesOf(data), "X");
    // Immutable data has no mutable bytes to give.
    EXPECT_EQ(raised([] { objc::send<void*>(dataOf("a"), "mutableBytes"_sel); }).name,
              "NSInvalidArgumentException");
}

TEST_F(Data, CopiesFollowMutability) {
    id fixed = dataOf("abc");
    id copy = objc::send<id>(fixed, "copy"_sel);
    EXPECT_EQ(copy, fixed);
    objc_release(copy);
    id editable = objc::send<id>(fixed, "mutableCopy"_sel);
    objc::send<void>(editable, "appendBytes:length:"_sel, static_cast<const void*>("d"), NSUInteger(1));
    id snapshot = objc::send<id>(editable, "copy"_sel);
    objc::send<void>(editable, "setLength:"_sel, NSUInteger(0));
    EXPECT_EQ(bytesOf(fixed), "abc");
    EXPECT_EQ(bytesOf(snapshot), "abcd");
    EXPECT_FALSE(isKindOf(snapshot, "NSMutableData"));
    objc_release(snapshot);
    objc_release(editable);
}

TEST_F(Data, FilesRoundTripAtomicallyOrNot) {
    fs::path folder = folderFor("round-trip");
    id data = dataOf(std::string_view("line\n\0end", 9));
    for (BOOL atomically : { YES, NO }) {
        fs::path file = folder / (atomically ? "atomic.bin" : "direct.bin");
        EXPECT_TRUE(objc::send<BOOL>(data, "writeToFile:atomically:"_sel, ns(file.string()), atomically));
        id read = objc::send<id>(classNamed("NSData"), "dataWithContentsOfFile:"_sel, ns(file.string()));
        ASSERT_NE(read, nil);
        EXPECT_TRUE(objc::send<BOOL>(read, "isEqualToData:"_sel, data));
    }
    // Replacing a file atomically leaves no temporary file behind.
    EXPECT_TRUE(objc::send<BOOL>(dataOf("new"), "writeToFile:atomically:"_sel,
                                 ns((folder / "atomic.bin").string()), YES));
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder))
        ++files;
    EXPECT_EQ(files, 2u);
    std::ifstream written(folder / "atomic.bin");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "new");
}

TEST_F(Data, FileFailuresAnswerNilOrNo) {
    fs::path folder = folderFor("failures");
    id dataClass = classNamed("NSData");
    EXPECT_EQ(objc::send<id>(dataClass, "dataWithContentsOfFile:"_sel, ns((folder / "missing").string())),
              nil);
    EXPECT_EQ(objc::send<id>(dataClass, "dataWithContentsOfFile:"_sel, ns(folder.string())), nil);
    EXPECT_EQ(objc::send<id>(dataClass, "dataWithContentsOfFile:"_sel, ns("")), nil);
    for (BOOL atomically : { YES, NO })
        EXPECT_FALSE(objc::send<BOOL>(dataOf("x"), "writeToFile:atomically:"_sel,
                                      ns((folder / "no-such-folder" / "file").string()), atomically));
    EXPECT_EQ(raised([&] { objc::send<id>(dataClass, "dataWithContentsOfFile:"_sel, nil); }).name,
              "NSInvalidArgumentException");
}

using Dates = FoundationTest;

TEST_F(Dates, IntervalsFromBothEpochs) {
    id dates = classNamed("NSDate");
    id epoch = objc::send<id>(dates, "dateWithTimeIntervalSince1970:"_sel, 0.0);
    EXPECT_DOUBLE_EQ(objc::send<double>(epoch, "timeIntervalSinceReferenceDate"_sel), -978307200.0);
    EXPECT_EQ(describe(epoch), "1970-01-01 00:00:00 +0000");
    id reference = objc::send<id>(dates, "dateWithTimeIntervalSinceReferenceDate:"_sel, 0.5);
    EXPECT_DOUBLE_EQ(objc::send<double>(reference, "timeIntervalSince1970"_sel), 978307200.5);
    EXPECT_EQ(describe(reference), "2001-01-01 00:00:00 +0000");
    EXPECT_EQ(objc::send<NSComparisonResult>(epoch, "compare:"_sel, reference), NSOrderedAscending);
    id again = objc::send<id>(dates, "dateWithTimeIntervalSince1970:"_sel, 0.0);
    EXPECT_TRUE(objc::send<BOOL>(epoch, "isEqual:"_sel, again));
    EXPECT_EQ(objc::send<NSUInteger>(epoch, "hash"_sel), objc::send<NSUInteger>(again, "hash"_sel));
    EXPECT_EQ(describe(objc::send<id>(dates, "distantFuture"_sel)), "4001-01-01 00:00:00 +0000");
    EXPECT_DOUBLE_EQ(
        objc::send<double>(objc::send<id>(dates, "distantPast"_sel), "timeIntervalSinceReferenceDate"_sel),
        -63114076800.0);
}

TEST_F(Dates, NowLiesBetweenTwoClockReadings) {
    auto seconds = [] {
        return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    };
    double before = seconds();
    id now = objc::send<id>(classNamed("NSDate"), "date"_sel);
    double after = seconds();
    double since1970 = objc::send<double>(now, "timeIntervalSince1970"_sel);
    EXPECT_LE(before, since1970);
    EXPECT_GE(after, since1970);
    EXPECT_LE(objc::send<double>(now, "timeIntervalSinceNow"_sel), 0.0);
    EXPECT_EQ(objc::send<NSComparisonResult>(objc::send<id>(classNamed("NSDate"), "distantPast"_sel),
                                             "compare:"_sel, now),
              NSOrderedAscending);
}

using Errors = FoundationTest;

TEST_F(Errors, DescriptionComesFromUserInfoOrTheGenericSentence) {
    id errors = classNamed("NSError");
    id domain = objc::send<id>(classNamed("NSMutableString"), "stringWithString:"_sel, ns("KivoDomain"));
    id plain = objc::send<id>(errors, "errorWithDomain:code:userInfo:"_sel, domain, NSInteger(-4), nil);
    objc::send<void>(domain, "setString:"_sel, ns("Changed"));
    EXPECT_EQ(text(objc::send<id>(plain, "domain"_sel)), "KivoDomain");
    EXPECT_EQ(objc::send<NSInteger>(plain, "code"_sel), -4);
    EXPECT_EQ(objc::send<NSUInteger>(objc::send<id>(plain, "userInfo"_sel), "count"_sel), 0u);
    EXPECT_EQ(text(objc::send<id>(plain, "localizedDescription"_sel)),
              "The operation couldn\u2019t be completed. (KivoDomain error -4.)");
    EXPECT_EQ(describe(plain), "Error Domain=KivoDomain Code=-4 \"The operation couldn\u2019t be completed. "
                               "(KivoDomain error -4.)\"");

    id info = cocoa::makeNSDictionary({ { ns("NSLocalizedDescription"), ns("The disk is full.") } });
    id described = objc::send<id>(errors, "errorWithDomain:code:userInfo:"_sel, ns("NSPOSIXErrorDomain"),
                                  NSInteger(28), info);
    EXPECT_EQ(text(objc::send<id>(described, "localizedDescription"_sel)), "The disk is full.");
    EXPECT_EQ(describe(described), "Error Domain=NSPOSIXErrorDomain Code=28 \"The disk is full.\" "
                                   "UserInfo={NSLocalizedDescription=The disk is full.}");
    EXPECT_EQ(raised([&] {
                  objc::send<id>(errors, "errorWithDomain:code:userInfo:"_sel, nil, NSInteger(1), nil);
              }).name,
              "NSInvalidArgumentException");
}

using Nulls = FoundationTest;

TEST_F(Nulls, OneInstanceThatIgnoresRetainAndRelease) {
    id null = cocoa::nsNull();
    EXPECT_EQ(objc::send<id>(classNamed("NSNull"), "null"_sel), null);
    EXPECT_EQ(objc::send<id>(classNamed("NSNull"), "new"_sel), null);
    EXPECT_EQ(objc::send<id>(null, "copy"_sel), null);
    NSUInteger count = retainCount(null);
    objc_release(null);
    objc_release(null);
    EXPECT_EQ(retainCount(null), count);
    EXPECT_EQ(describe(null), "<null>");
    id list = cocoa::makeNSArray({ null });
    EXPECT_TRUE(
        objc::send<BOOL>(list, "containsObject:"_sel, objc::send<id>(classNamed("NSNull"), "null"_sel)));
}

} // namespace
} // namespace kivo::test
