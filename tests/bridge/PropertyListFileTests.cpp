#include "bridge/wrappers/NSMutableArray.h"
#include "bridge/wrappers/NSMutableDictionary.h"
#include "tests/bridge/BridgeTest.h"

#include <algorithm>
#include <fstream>

namespace kivo::test {
namespace {

using PropertyListFileTest = BridgeTest;
using bridge::NSArray;
using bridge::NSDictionary;
using bridge::NSMutableArray;
using bridge::NSMutableDictionary;

constexpr std::uint64_t kXML = 100;
constexpr std::uint64_t kBinary = 200;

rendo::Ref<rendo::FolderItem> item(const std::filesystem::path& path) {
    return rendo::New<rendo::FolderItem>(path.string());
}

void writeText(const std::filesystem::path& path, const std::string& contents) {
    std::ofstream(path) << contents;
}

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

// {"name": "KIVO", "count": 3, "nested": {"list": ["one", 2]}}
rendo::Ref<NSMutableDictionary> sample() {
    auto list = NSMutableArray::createWithCapacity(2);
    list->addObject(ns("one"));
    list->addObject(
        objc::send<id>(reinterpret_cast<id>(objc_lookUpClass("NSNumber")), "numberWithInt:"_sel, 2));
    auto nested = NSMutableDictionary::createWithCapacity(1);
    nested->setValue("list", list->Handle());
    auto dictionary = NSMutableDictionary::createWithCapacity(3);
    dictionary->setValue("name", ns("KIVO"));
    dictionary->setValue(
        "count", objc::send<id>(reinterpret_cast<id>(objc_lookUpClass("NSNumber")), "numberWithInt:"_sel, 3));
    dictionary->setValue("nested", nested->Handle());
    return dictionary;
}

bool sameContents(const rendo::Ref<NSDictionary>& a, const rendo::Ref<NSDictionary>& b) {
    return objc::send<BOOL>(a->Handle(), "isEqualToDictionary:"_sel, b->Handle());
}

TEST_F(PropertyListFileTest, WritesAtomicallyAndReadsBackInEachFormat) {
    for (std::uint64_t format : { kXML, kBinary }) {
        auto path = folder() / ("settings" + std::to_string(format) + ".plist");
        writeText(path, "old contents");
        auto original = sample();
        rendo::String error = "untouched";
        ASSERT_TRUE(original->writeToFile(item(path), format, error)) << error.str();
        EXPECT_EQ(error, "untouched");

        auto read = NSDictionary::createWithFile(item(path), error);
        ASSERT_TRUE(read) << error.str();
        EXPECT_TRUE(sameContents(read, original));
        auto editable = NSMutableDictionary::createWithFile(item(path));
        ASSERT_TRUE(editable);
        EXPECT_TRUE(isKindOf(editable->objectForKey("nested"), "NSMutableDictionary"));
    }
    auto names = namesIn(folder());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string> { "settings100.plist", "settings200.plist" }))
        << "no temporary folder or backup is left behind";
}

TEST_F(PropertyListFileTest, DamagedOrMissingFilesGiveNilAndAReason) {
    auto garbage = folder() / "garbage.plist";
    writeText(garbage, "<?xml version=\"1.0\"?><plist><dict><key>a</key>");
    auto array = folder() / "array.plist";
    writeText(array, "<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>a</string>"
                     "<string>b</string></array></plist>");
    for (const auto& path : { garbage, array, folder() / "missing.plist" }) {
        rendo::String error;
        EXPECT_FALSE(NSDictionary::createWithFile(item(path), error)) << path;
        EXPECT_FALSE(error.IsEmpty()) << path;
        EXPECT_FALSE(NSMutableDictionary::createWithFile(item(path))) << path;
    }
    rendo::String error = "stale";
    EXPECT_FALSE(NSArray::createWithFile(item(garbage), error));
    EXPECT_EQ(error, "") << "the array reader gives no reason";
    auto list = NSMutableArray::createWithFile(item(array), error);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->count(), 2u);
    EXPECT_THROW(NSDictionary::createWithFile(nullptr, error), rendo::NilObjectException);
}

TEST_F(PropertyListFileTest, FailedWritesLeaveNothingBehind) {
    auto dictionary = sample();
    dictionary->setValue("object", objc_autorelease(make("NSObject")));
    rendo::String error;
    auto path = folder() / "unwritable.plist";
    EXPECT_FALSE(dictionary->writeToFile(item(path), kXML, error));
    EXPECT_FALSE(error.IsEmpty()) << "Foundation's reason";
    EXPECT_FALSE(std::filesystem::exists(path));

    auto nowhere = folder() / "missing folder" / "settings.plist";
    error = "";
    EXPECT_FALSE(sample()->writeToFile(item(nowhere), kXML, error));
    EXPECT_EQ(error.str().rfind("Temp: ", 0), 0u) << error.str();
    EXPECT_FALSE(std::filesystem::exists(nowhere.parent_path()));
}

TEST_F(PropertyListFileTest, CloneIsDeepAndMutableThroughout) {
    auto original = sample();
    rendo::String error;
    auto copy = original->clone(error);
    ASSERT_TRUE(copy) << error.str();
    EXPECT_TRUE(sameContents(copy, original));
    id nested = copy->objectForKey("nested");
    ASSERT_TRUE(isKindOf(nested, "NSMutableDictionary"));
    EXPECT_TRUE(isKindOf(objc::send<id>(nested, "objectForKey:"_sel, ns("list")), "NSMutableArray"));
    objc::send<void>(nested, "setObject:forKey:"_sel, ns("added"), ns("extra"));
    EXPECT_EQ(objc::send<id>(original->objectForKey("nested"), "objectForKey:"_sel, ns("extra")), nil)
        << "the copy shares nothing";

    original->setValue("object", objc_autorelease(make("NSObject")));
    EXPECT_FALSE(original->clone(error));
    EXPECT_FALSE(error.IsEmpty());
}

} // namespace
} // namespace kivo::test
