#include "kit/util/JSONFiles.h"
#include "platform/cocoa/foundation/system/AtomicFile.h"
#include "tests/kit/KitTest.h"
#include "tests/support/SpecialFiles.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace kivo::test {
namespace {

using JSONFilesTest = KitTest;

std::string contents(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

rendo::Ref<rendo::JSONItem> record() {
    return rendo::New<rendo::JSONItem>(
        rendo::String(R"({"windows":[{"id":"demoWindow","left":10}],"page":3})"));
}

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool hasBackup(const std::filesystem::path& folder) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.path().filename().string().find("(backup)") != std::string::npos)
            return true;
    return false;
}

TEST_F(JSONFilesTest, SavesCompactOrFormattedAndReplacesTheWholeFile) {
    auto path = folder() / "restore.json";
    std::ofstream(path) << "an older and much longer record that the new one must replace entirely";
    auto destination = rendo::New<rendo::FolderItem>(path.string());
    auto json = record();
    rendo::String reason;

    ASSERT_TRUE(KIVO::writeToFile(json, destination, reason, true)) << reason.str();
    EXPECT_EQ(contents(path), R"({"windows":[{"id":"demoWindow","left":10}],"page":3})");
    EXPECT_TRUE(json->Compact());
    EXPECT_FALSE(hasBackup(folder()));

    ASSERT_TRUE(KIVO::writeToFile(json, destination, reason, false)) << reason.str();
    EXPECT_EQ(contents(path), json->ToString().str());
    EXPECT_NE(contents(path).find('\n'), std::string::npos) << "formatted";
    EXPECT_FALSE(json->Compact()) << "the item keeps the form it was saved in";
    EXPECT_TRUE(reason.IsEmpty());
    EXPECT_FALSE(hasBackup(folder()));

    std::filesystem::remove(path);
    ASSERT_TRUE(KIVO::writeToFile(json, destination, reason, true)) << "a first save: " << reason.str();
    EXPECT_EQ(KIVO::OpenAsJSONItem(destination, reason)->ToString(), json->ToString());
}

// The file manager refuses every swap, as it does when the volume fails under it.
BOOL refuseToReplace(id, SEL, id, id, id, NSUInteger, id*, id* error) {
    *error = objc::send<id>(NSClassFromString("NSError"), "errorWithDomain:code:userInfo:"_sel,
                            ns("NSCocoaErrorDomain"), NSInteger(512), nil);
    return NO;
}

TEST_F(JSONFilesTest, AFailedSwapLeavesTheOldFileWhole) {
    auto path = folder() / "restore.json";
    std::ofstream(path) << "old";
    rendo::String reason;
    {
        ReplacedMethod refused(
            "NSFileManager",
            "replaceItemAtURL:withItemAtURL:backupItemName:options:resultingItemURL:error:", &refuseToReplace,
            "c@:@@@Q^@^@");
        EXPECT_FALSE(KIVO::writeToFile(record(), rendo::New<rendo::FolderItem>(path.string()), reason, true));
    }
    EXPECT_FALSE(reason.IsEmpty());
    EXPECT_EQ(contents(path), "old");
    EXPECT_EQ(namesIn(folder()), std::vector<std::string> { "restore.json" })
        << "no temporary folder is left";
}

// With the disk full, a save left its temporary folder beside the record.
TEST_F(JSONFilesTest, AFullDiskKeepsTheOldRecordAndLeavesNothingBehind) {
    auto path = folder() / "restore.json";
    std::ofstream(path) << "old";
    auto destination = rendo::New<rendo::FolderItem>(path.string());
    auto missing = rendo::New<rendo::FolderItem>((folder() / "missing.json").string());
    rendo::String reason;
    rendo::String missingReason;
    cocoa::setDiskSpaceForTesting(8);
    const bool saved = KIVO::writeToFile(record(), destination, reason, true);
    const bool made = KIVO::writeToFile(record(), missing, missingReason, true);
    cocoa::setDiskSpaceForTesting(std::nullopt);

    EXPECT_FALSE(saved);
    EXPECT_FALSE(made);
    EXPECT_NE(reason.str().find("errorCode: 28"), std::string::npos) << reason.str();
    EXPECT_EQ(contents(path), "old");
    EXPECT_EQ(namesIn(folder()), std::vector<std::string> { "restore.json" });
}

TEST_F(JSONFilesTest, ReadingBackGivesAReasonForEachFailure) {
    auto missing = rendo::New<rendo::FolderItem>((folder() / "restore.json").string());
    auto notJSON = folder() / "notes.json";
    std::ofstream(notJSON) << "{ not JSON";
    auto unreadable = folder() / "secret.json";
    std::ofstream(unreadable) << "{}";
    ::chmod(unreadable.c_str(), 0);
    auto endless = folder() / "zero.json";
    makeSpecialFile(endless, SpecialFile::LinkToDevZero);
    auto pipe = folder() / "pipe.json";
    makeSpecialFile(pipe, SpecialFile::Fifo);
    auto huge = folder() / "huge.json";
    std::ofstream(huge) << "{}";
    std::filesystem::resize_file(huge, 17 * 1024 * 1024);

    struct Case {
        rendo::Ref<rendo::FolderItem> file;
        std::string reason;
    };
    std::vector<Case> cases = {
        { nullptr, "No file" },
        { missing, "\"restore.json\" doesn't exist." },
        { rendo::New<rendo::FolderItem>(folder().string()),
          "\"" + folder().filename().string() + "\" is actually a folder." },
        { rendo::New<rendo::FolderItem>(endless.string()), "\"zero.json\" is not a regular file." },
        { rendo::New<rendo::FolderItem>(pipe.string()), "\"pipe.json\" is not a regular file." },
        { rendo::New<rendo::FolderItem>(huge.string()), "\"huge.json\" is too large to be read." },
    };
    for (const Case& c : cases) {
        rendo::String reason;
        EXPECT_FALSE(KIVO::OpenAsJSONItem(c.file, reason));
        EXPECT_EQ(reason.str(), c.reason);
    }

    rendo::String reason;
    EXPECT_FALSE(KIVO::OpenAsJSONItem(rendo::New<rendo::FolderItem>(notJSON.string()), reason));
    EXPECT_FALSE(reason.IsEmpty()) << "the parser's message";
    EXPECT_EQ(reason.str().find("errorCode"), std::string::npos);

    if (::access(unreadable.c_str(), R_OK) != 0) {
        reason = "";
        EXPECT_FALSE(KIVO::OpenAsJSONItem(rendo::New<rendo::FolderItem>(unreadable.string()), reason));
        EXPECT_TRUE(reason.str().ends_with(" errorCode: 13")) << reason.str();
    }
}

} // namespace
} // namespace kivo::test
