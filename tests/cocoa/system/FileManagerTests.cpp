#include "platform/cocoa/foundation/system/NSFileManager.h"
#include "tests/cocoa/FoundationTest.h"
#include "tests/support/Harness.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>

namespace kivo::test {
namespace {

namespace fs = std::filesystem;

class FileManager : public FoundationTest {
protected:
    void SetUp() override {
        m_folder =
            sandboxHome() / "file-manager" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }

    static id manager() { return objc::send<id>(classNamed("NSFileManager"), "defaultManager"_sel); }

    id url(const fs::path& path) {
        return objc::send<id>(classNamed("NSURL"), "fileURLWithPath:isDirectory:"_sel, ns(path.string()),
                              BOOL(fs::is_directory(path)));
    }

    fs::path write(const char* name, const std::string& contents) {
        std::ofstream(m_folder / name) << contents;
        return m_folder / name;
    }

    static std::string read(const fs::path& file) {
        std::ifstream stream(file);
        return std::string(std::istreambuf_iterator<char>(stream), {});
    }

    fs::path m_folder;
};

ino_t inodeOf(const fs::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_ino;
}

TEST_F(FileManager, ReplacesAnItemByRenamingTheNewOneOverIt) {
    fs::path document = write("document.txt", "old");
    fs::permissions(document, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    id error = nil;
    id folder = objc::send<id>(manager(), "URLForDirectory:inDomain:appropriateForURL:create:error:"_sel,
                               NSUInteger(NSItemReplacementDirectory), NSUInteger(NSUserDomainMask),
                               url(document), YES, &error);
    ASSERT_NE(folder, nil) << describe(error);
    fs::path temporary = text(objc::send<id>(folder, "path"_sel));
    struct stat place {};
    struct stat destination {};
    ::stat(temporary.c_str(), &place);
    ::stat(m_folder.c_str(), &destination);
    EXPECT_EQ(place.st_dev, destination.st_dev) << "on the destination's file system";
    EXPECT_EQ(place.st_mode & 0777, 0700u) << "private";
    EXPECT_EQ(temporary.parent_path(), m_folder) << "next to the destination";

    fs::path replacement = temporary / "document.txt";
    std::ofstream(replacement) << "new";
    ino_t written = inodeOf(replacement);
    id result = nil;
    EXPECT_TRUE(objc::send<BOOL>(
        manager(), "replaceItemAtURL:withItemAtURL:backupItemName:options:resultingItemURL:error:"_sel,
        url(document), url(replacement), ns("document(backup).txt"), NSUInteger(0), &result, &error));
    EXPECT_EQ(read(document), "new");
    EXPECT_EQ(inodeOf(document), written) << "the new file itself was moved in, not copied";
    EXPECT_EQ(fs::status(document).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
        << "the original's permissions carry over";
    EXPECT_FALSE(fs::exists(replacement));
    EXPECT_FALSE(fs::exists(m_folder / "document(backup).txt")) << "options 0 remove the backup";
    EXPECT_TRUE(objc::send<BOOL>(result, "isEqual:"_sel, url(document)));
    fs::remove(temporary);
}

TEST_F(FileManager, ReplacingKeepsTheBackupWhenAskedAndFailsForAMissingItem) {
    fs::path document = write("keep.txt", "old");
    fs::path replacement = write("keep.new", "new");
    EXPECT_TRUE(objc::send<BOOL>(
        manager(), "replaceItemAtURL:withItemAtURL:backupItemName:options:resultingItemURL:error:"_sel,
        url(document), url(replacement), ns("keep(backup).txt"),
        NSUInteger(NSFileManagerItemReplacementWithoutDeletingBackupItem), static_cast<id*>(nullptr),
        static_cast<id*>(nullptr)));
    EXPECT_EQ(read(document), "new");
    EXPECT_EQ(read(m_folder / "keep(backup).txt"), "old");

    id error = nil;
    EXPECT_FALSE(objc::send<BOOL>(
        manager(), "replaceItemAtURL:withItemAtURL:backupItemName:options:resultingItemURL:error:"_sel,
        url(document), url(m_folder / "absent"), nil, NSUInteger(0), static_cast<id*>(nullptr), &error));
    EXPECT_EQ(objc::send<NSInteger>(error, "code"_sel), 4);
    EXPECT_EQ(read(document), "new");
}

TEST_F(FileManager, UserFoldersAreTheXdgOnes) {
    auto variable = [](const char* name) { return std::string(std::getenv(name)); };
    struct Case {
        NSSearchPathDirectory directory;
        std::string path;
    } cases[] = {
        { NSApplicationSupportDirectory, variable("XDG_DATA_HOME") },
        { NSCachesDirectory, variable("XDG_CACHE_HOME") },
        { NSLibraryDirectory, variable("XDG_STATE_HOME") },
        { NSAutosavedInformationDirectory, variable("XDG_STATE_HOME") + "/Autosave Information" },
        { NSTrashDirectory, variable("XDG_DATA_HOME") + "/Trash/files" },
        { NSDesktopDirectory, variable("HOME") + "/Desktop" },
        { NSDocumentDirectory, variable("HOME") + "/Documents" },
    };
    fs::remove_all(variable("XDG_STATE_HOME") + "/Autosave Information");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        id urls = objc::send<id>(manager(), "URLsForDirectory:inDomains:"_sel, NSUInteger(c.directory),
                                 NSUInteger(NSUserDomainMask));
        ASSERT_EQ(objc::send<NSUInteger>(urls, "count"_sel), 1u);
        EXPECT_EQ(text(objc::send<id>(objc::send<id>(urls, "firstObject"_sel), "path"_sel)), c.path);
    }
    EXPECT_TRUE(fs::is_directory(variable("XDG_STATE_HOME") + "/Logs")) << "the library always has Logs";
    const fs::path autosave = variable("XDG_STATE_HOME") + "/Autosave Information";
    EXPECT_TRUE(fs::is_directory(autosave)) << "the autosave folder is made when asked for";
    EXPECT_EQ(fs::status(autosave).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(
        objc::send<NSUInteger>(objc::send<id>(manager(), "URLsForDirectory:inDomains:"_sel,
                                              NSUInteger(NSCachesDirectory), NSUInteger(NSSystemDomainMask)),
                               "count"_sel),
        0u);
    id error = nil;
    id created = objc::send<id>(manager(), "URLForDirectory:inDomain:appropriateForURL:create:error:"_sel,
                                NSUInteger(NSAutosavedInformationDirectory), NSUInteger(NSUserDomainMask),
                                nil, YES, &error);
    EXPECT_TRUE(fs::is_directory(text(objc::send<id>(created, "path"_sel))));
    EXPECT_EQ(text(objc::send<id>(objc::send<id>(manager(), "homeDirectoryForCurrentUser"_sel), "path"_sel)),
              variable("HOME"));
}

TEST_F(FileManager, ItemOperationsReportFoundationsErrors) {
    fs::path source = write("a.txt", "a");
    write("b.txt", "b");
    id error = nil;
    EXPECT_FALSE(objc::send<BOOL>(manager(), "moveItemAtURL:toURL:error:"_sel, url(source),
                                  url(m_folder / "b.txt"), &error));
    EXPECT_EQ(objc::send<NSInteger>(error, "code"_sel), 516) << "a move never replaces";
    EXPECT_EQ(read(m_folder / "b.txt"), "b");
    EXPECT_TRUE(objc::send<BOOL>(manager(), "copyItemAtURL:toURL:error:"_sel, url(source),
                                 url(m_folder / "c.txt"), nullptr));
    EXPECT_TRUE(objc::send<BOOL>(manager(), "moveItemAtURL:toURL:error:"_sel, url(source),
                                 url(m_folder / "d.txt"), nullptr));
    EXPECT_EQ(read(m_folder / "d.txt"), "a");

    id names =
        objc::send<id>(manager(), "contentsOfDirectoryAtPath:error:"_sel, ns(m_folder.string()), nullptr);
    EXPECT_EQ(text(objc::send<id>(names, "componentsJoinedByString:"_sel, ns(" "))), "b.txt c.txt d.txt");

    EXPECT_TRUE(objc::send<BOOL>(manager(), "removeItemAtPath:error:"_sel, ns((m_folder / "c.txt").string()),
                                 nullptr));
    error = nil;
    EXPECT_FALSE(objc::send<BOOL>(manager(), "removeItemAtPath:error:"_sel, ns((m_folder / "c.txt").string()),
                                  &error));
    EXPECT_EQ(objc::send<NSInteger>(error, "code"_sel), 4);

    fs::path nested = m_folder / "x" / "y";
    EXPECT_FALSE(objc::send<BOOL>(manager(),
                                  "createDirectoryAtPath:withIntermediateDirectories:attributes:error:"_sel,
                                  ns(nested.string()), NO, nil, nullptr));
    EXPECT_TRUE(objc::send<BOOL>(manager(),
                                 "createDirectoryAtPath:withIntermediateDirectories:attributes:error:"_sel,
                                 ns(nested.string()), YES, nil, nullptr));
    EXPECT_TRUE(objc::send<BOOL>(manager(),
                                 "createDirectoryAtPath:withIntermediateDirectories:attributes:error:"_sel,
                                 ns(nested.string()), YES, nil, nullptr))
        << "an existing folder is fine with intermediate folders";
    BOOL isDirectory = NO;
    EXPECT_TRUE(
        objc::send<BOOL>(manager(), "fileExistsAtPath:isDirectory:"_sel, ns(nested.string()), &isDirectory));
    EXPECT_TRUE(isDirectory);
    EXPECT_TRUE(objc::send<BOOL>(manager(), "removeItemAtURL:error:"_sel, url(m_folder / "x"), nullptr));
    EXPECT_FALSE(fs::exists(m_folder / "x"));
}

TEST_F(FileManager, AttributesDescribeTheItemItself) {
    fs::path file = write("sized.txt", "12345");
    fs::create_symlink(file, m_folder / "link");
    id attributes =
        objc::send<id>(manager(), "attributesOfItemAtPath:error:"_sel, ns(file.string()), nullptr);
    EXPECT_EQ(text(objc::send<id>(attributes, "objectForKey:"_sel, ns("NSFileType"))), "NSFileTypeRegular");
    EXPECT_EQ(objc::send<NSInteger>(objc::send<id>(attributes, "objectForKey:"_sel, ns("NSFileSize")),
                                    "integerValue"_sel),
              5);
    EXPECT_TRUE(
        isKindOf(objc::send<id>(attributes, "objectForKey:"_sel, ns("NSFileModificationDate")), "NSDate"));
    id link = objc::send<id>(manager(), "attributesOfItemAtPath:error:"_sel, ns((m_folder / "link").string()),
                             nullptr);
    EXPECT_EQ(text(objc::send<id>(link, "objectForKey:"_sel, ns("NSFileType"))), "NSFileTypeSymbolicLink");
    id error = nil;
    EXPECT_EQ(objc::send<id>(manager(), "attributesOfItemAtPath:error:"_sel, ns((m_folder / "none").string()),
                             &error),
              nil);
    EXPECT_EQ(objc::send<NSInteger>(error, "code"_sel), 260);
    fs::create_directory(m_folder / "Demo.app");
    EXPECT_EQ(text(objc::send<id>(manager(), "displayNameAtPath:"_sel, ns((m_folder / "Demo.app").string()))),
              "Demo");
    EXPECT_EQ(text(objc::send<id>(manager(), "displayNameAtPath:"_sel, ns(file.string()))), "sized.txt");
}

} // namespace
} // namespace kivo::test
