#include "tests/cocoa/FoundationTest.h"
#include "tests/support/Harness.h"

#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>

namespace kivo::test {
// The volume capacity reads made on this thread while counting (from 0; -1 counts nothing).
thread_local int t_capacityReads = -1;
} // namespace kivo::test

// Counts the reads and passes them on to the C library's own.
extern "C" int statvfs(const char* path, struct statvfs* info) {
    using Statvfs = int (*)(const char*, struct statvfs*);
    static const auto next = reinterpret_cast<Statvfs>(dlsym(RTLD_NEXT, "statvfs"));
    if (kivo::test::t_capacityReads >= 0)
        ++kivo::test::t_capacityReads;
    return next(path, info);
}

namespace kivo::test {
namespace {

namespace fs = std::filesystem;

using URL = FoundationTest;

id fileURL(const std::string& path, bool isDirectory) {
    return objc::send<id>(classNamed("NSURL"), "fileURLWithPath:isDirectory:"_sel, ns(path),
                          BOOL(isDirectory));
}

id urlFromString(const char* text) {
    return objc::send<id>(classNamed("NSURL"), "URLWithString:"_sel, ns(text));
}

std::string part(id url, const char* selector) {
    return text(objc::send<id>(url, selector));
}

TEST_F(URL, FileURLsKeepPathAndText) {
    struct Case {
        const char* input;
        bool isDirectory;
        const char* absoluteString;
        const char* path;
        const char* last;
        const char* extension;
    } cases[] = {
        { "/tmp/a b.txt", false, "file:///tmp/a%20b.txt", "/tmp/a b.txt", "a b.txt", "txt" },
        { "/tmp/folder", true, "file:///tmp/folder/", "/tmp/folder", "folder", "" },
        { "/tmp/folder/", false, "file:///tmp/folder/", "/tmp/folder", "folder", "" },
        { "/", true, "file:///", "/", "/", "" },
        { "/tmp/gr\u00fc\u00df#1.tar.gz", false, "file:///tmp/gr%C3%BC%C3%9F%231.tar.gz",
          "/tmp/gr\u00fc\u00df#1.tar.gz", "gr\u00fc\u00df#1.tar.gz", "gz" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        id url = fileURL(c.input, c.isDirectory);
        EXPECT_EQ(part(url, "absoluteString"), c.absoluteString);
        EXPECT_EQ(part(url, "path"), c.path);
        EXPECT_EQ(part(url, "lastPathComponent"), c.last);
        EXPECT_EQ(part(url, "pathExtension"), c.extension);
        EXPECT_TRUE(objc::send<BOOL>(url, "isFileURL"_sel));
        EXPECT_EQ(objc::send<id>(url, "host"_sel), nil);
        EXPECT_TRUE(objc::send<BOOL>(url, "isEqual:"_sel, urlFromString(c.absoluteString)));
        EXPECT_EQ(objc::send<NSUInteger>(url, "hash"_sel),
                  objc::send<NSUInteger>(urlFromString(c.absoluteString), "hash"_sel));
    }
    id relative = objc::send<id>(classNamed("NSURL"), "fileURLWithPath:"_sel, ns("some/file"));
    EXPECT_EQ(part(relative, "path"), (fs::current_path() / "some/file").string());
}

TEST_F(URL, StringsAreParsedOrRefused) {
    id web = urlFromString("https://example.com:8080/docs/page.html?q=1#top");
    EXPECT_EQ(part(web, "scheme"), "https");
    EXPECT_EQ(part(web, "host"), "example.com");
    EXPECT_EQ(objc::send<NSInteger>(objc::send<id>(web, "port"_sel), "integerValue"_sel), 8080);
    EXPECT_EQ(part(web, "path"), "/docs/page.html");
    EXPECT_EQ(part(web, "query"), "q=1");
    EXPECT_EQ(part(web, "fragment"), "top");
    EXPECT_FALSE(objc::send<BOOL>(web, "isFileURL"_sel));
    EXPECT_EQ(part(objc::send<id>(web, "URLByDeletingLastPathComponent"_sel), "absoluteString"),
              "https://example.com:8080/docs/?q=1#top");
    EXPECT_EQ(part(objc::send<id>(web, "URLByAppendingPathComponent:"_sel, ns("more")), "path"),
              "/docs/page.html/more");
    for (const char* bad : { "", "has space", "http://x.com/<tag>", "100%", "a\"b" })
        EXPECT_EQ(urlFromString(bad), nil) << bad;
    EXPECT_EQ(part(urlFromString("file:///tmp/a%20b"), "path"), "/tmp/a b");
    EXPECT_EQ(raised([] { objc::send<id>(classNamed("NSURL"), "URLWithString:"_sel, nil); }).name,
              "NSInvalidArgumentException");
}

TEST_F(URL, PathComponentsComeAndGo) {
    fs::path folder = sandboxHome() / "url-paths";
    fs::create_directories(folder / "sub");
    id base = fileURL(folder.string(), true);
    id sub = objc::send<id>(base, "URLByAppendingPathComponent:"_sel, ns("sub"));
    EXPECT_TRUE(objc::send<BOOL>(sub, "hasDirectoryPath"_sel)) << "an existing folder gets its slash";
    id file = objc::send<id>(base, "URLByAppendingPathComponent:isDirectory:"_sel, ns("x.txt"), NO);
    EXPECT_EQ(part(file, "path"), (folder / "x.txt").string());
    EXPECT_EQ(part(objc::send<id>(file, "URLByDeletingPathExtension"_sel), "lastPathComponent"), "x");
    EXPECT_EQ(part(objc::send<id>(file, "URLByAppendingPathExtension:"_sel, ns("gz")), "lastPathComponent"),
              "x.txt.gz");
    EXPECT_EQ(part(objc::send<id>(file, "URLByDeletingLastPathComponent"_sel), "absoluteString"),
              part(base, "absoluteString"));
}

class URLResources : public URL {
protected:
    void SetUp() override {
        m_folder =
            sandboxHome() / "url-resources" / ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(m_folder);
    }

    id make(const char* name, const std::string& contents) {
        std::ofstream(m_folder / name) << contents;
        return fileURL((m_folder / name).string(), false);
    }

    static id value(id url, const char* key) {
        id found = nil;
        id error = nil;
        EXPECT_TRUE(objc::send<BOOL>(url, "getResourceValue:forKey:error:"_sel, &found, ns(key), &error))
            << key;
        return found;
    }

    fs::path m_folder;
};

TEST_F(URLResources, FilesAnswerTheirFacts) {
    id file = make("notes.txt", "hello");
    fs::permissions(m_folder / "notes.txt", fs::perms::owner_read | fs::perms::owner_write);
    id folder = fileURL(m_folder.string(), true);
    struct Case {
        id url;
        const char* key;
        NSInteger expected;
    } numbers[] = {
        { file, "NSURLFileSizeKey", 5 },      { file, "NSURLTotalFileSizeKey", 5 },
        { file, "NSURLIsDirectoryKey", 0 },   { folder, "NSURLIsDirectoryKey", 1 },
        { file, "NSURLIsRegularFileKey", 1 }, { file, "NSURLIsSymbolicLinkKey", 0 },
        { file, "NSURLIsReadableKey", 1 },    { file, "NSURLIsExecutableKey", 0 },
        { file, "NSURLIsHiddenKey", 0 },      { make(".secret", ""), "NSURLIsHiddenKey", 1 },
        { file, "NSURLLinkCountKey", 1 },     { file, "NSURLIsPackageKey", 0 },
    };
    for (const Case& c : numbers)
        EXPECT_EQ(objc::send<NSInteger>(value(c.url, c.key), "integerValue"_sel), c.expected) << c.key;
    EXPECT_EQ(value(folder, "NSURLFileSizeKey"), nil) << "folders have no file size";
    EXPECT_EQ(text(value(file, "NSURLNameKey")), "notes.txt");
    EXPECT_EQ(text(value(file, "NSURLLocalizedNameKey")), "notes.txt");
    EXPECT_EQ(part(value(file, "NSURLParentDirectoryURLKey"), "path"), m_folder.string());
    EXPECT_EQ(text(value(file, "NSURLFileResourceTypeKey")), "NSURLFileResourceTypeRegular");

    struct stat info {};
    ::stat((m_folder / "notes.txt").c_str(), &info);
    id modified = value(file, "NSURLContentModificationDateKey");
    EXPECT_NEAR(objc::send<double>(modified, "timeIntervalSince1970"_sel), double(info.st_mtim.tv_sec), 1.0);
    EXPECT_TRUE(isKindOf(value(file, "NSURLCreationDateKey"), "NSDate"));
    EXPECT_EQ(value(file, "NSURLNoSuchThingKey"), nil) << "an unknown key answers no value, without failing";
}

// Hidden by a dot or by the folder's ".hidden" list; left out of backups by the freedesktop attribute.
TEST_F(URLResources, HiddenAndBackupAnswersComeFromTheDesktopsConventions) {
    id listed = make("listed.txt", "");
    id unlisted = make("unlisted.txt", "");
    make(".hidden", "other\nlisted.txt\n");
    EXPECT_TRUE(objc::send<BOOL>(value(listed, "NSURLIsHiddenKey"), "boolValue"_sel));
    EXPECT_FALSE(objc::send<BOOL>(value(unlisted, "NSURLIsHiddenKey"), "boolValue"_sel));

    const std::string path = (m_folder / "listed.txt").string();
    if (::setxattr(path.c_str(), "user.xdg.robots.backup", "false", 5, 0) != 0)
        GTEST_SKIP() << "the sandbox's file system keeps no user attributes";
    EXPECT_TRUE(objc::send<BOOL>(value(listed, "NSURLIsExcludedFromBackupKey"), "boolValue"_sel));
    ::setxattr(path.c_str(), "user.xdg.robots.backup", "true", 4, 0);
    EXPECT_FALSE(objc::send<BOOL>(value(listed, "NSURLIsExcludedFromBackupKey"), "boolValue"_sel));
    EXPECT_FALSE(objc::send<BOOL>(value(unlisted, "NSURLIsExcludedFromBackupKey"), "boolValue"_sel));
}

TEST_F(URLResources, VolumesAnswerFromStatvfs) {
    id file = make("on-volume", "x");
    EXPECT_GT(objc::send<unsigned long long>(value(file, "NSURLVolumeTotalCapacityKey"),
                                             "unsignedLongLongValue"_sel),
              0u);
    EXPECT_LE(objc::send<unsigned long long>(value(file, "NSURLVolumeAvailableCapacityKey"),
                                             "unsignedLongLongValue"_sel),
              objc::send<unsigned long long>(value(file, "NSURLVolumeTotalCapacityKey"),
                                             "unsignedLongLongValue"_sel));
    id volume = value(file, "NSURLVolumeURLKey");
    ASSERT_NE(volume, nil);
    std::string mountPoint = part(volume, "path");
    EXPECT_EQ(fs::canonical(m_folder).string().rfind(mountPoint == "/" ? "/" : mountPoint + "/", 0), 0u);
    EXPECT_TRUE(objc::send<BOOL>(value(volume, "NSURLIsVolumeKey"), "boolValue"_sel));
    EXPECT_FALSE(objc::send<BOOL>(value(file, "NSURLIsVolumeKey"), "boolValue"_sel));
    EXPECT_FALSE(objc::send<BOOL>(value(file, "NSURLVolumeIsReadOnlyKey"), "boolValue"_sel));
    EXPECT_NE(value(file, "NSURLVolumeLocalizedFormatDescriptionKey"), nil);
    id values = objc::send<id>(file, "resourceValuesForKeys:error:"_sel,
                               cocoa::makeNSArray({ ns("NSURLVolumeNameKey"), ns("NSURLFileSizeKey"),
                                                    ns("NSURLDocumentIdentifierKey") }),
                               static_cast<id*>(nullptr));
    EXPECT_EQ(objc::send<NSUInteger>(values, "count"_sel), 2u) << "keys without a value are left out";
}

// A key asks the volume only what it needs: its file system's type asks no capacity, and the
// capacity keys asked together read it once.
TEST_F(URLResources, AVolumeKeyReadsOnlyTheFactsItNeeds) {
    id file = make("on-volume", "x");
    t_capacityReads = 0;
    for (const char* key : { "NSURLVolumeURLKey", "NSURLVolumeIsLocalKey", "NSURLVolumeSupportsHardLinksKey",
                             "NSURLVolumeIsRemovableKey", "NSURLVolumeUUIDStringKey" })
        value(file, key);
    EXPECT_EQ(t_capacityReads, 0);
    id values =
        objc::send<id>(file, "resourceValuesForKeys:error:"_sel,
                       cocoa::makeNSArray({ ns("NSURLVolumeTotalCapacityKey"), ns("NSURLVolumeIsReadOnlyKey"),
                                            ns("NSURLVolumeAvailableCapacityKey") }),
                       static_cast<id*>(nullptr));
    EXPECT_EQ(objc::send<NSUInteger>(values, "count"_sel), 3u);
    EXPECT_EQ(t_capacityReads, 1);
    t_capacityReads = -1;
}

TEST_F(URLResources, AMissingFileFailsWithFoundationsError) {
    id missing = fileURL((m_folder / "gone.txt").string(), false);
    id found = ns("stale");
    id error = nil;
    EXPECT_FALSE(objc::send<BOOL>(missing, "getResourceValue:forKey:error:"_sel, &found,
                                  ns("NSURLFileSizeKey"), &error));
    EXPECT_EQ(found, nil);
    EXPECT_EQ(objc::send<NSInteger>(error, "code"_sel), 260);
    EXPECT_EQ(text(objc::send<id>(error, "localizedDescription"_sel)),
              "The file \u201cgone.txt\u201d couldn\u2019t be opened because there is no such file.");
    error = nil;
    EXPECT_FALSE(objc::send<BOOL>(missing, "checkResourceIsReachableAndReturnError:"_sel, &error));
    EXPECT_EQ(objc::send<NSInteger>(error, "code"_sel), 260);
    EXPECT_TRUE(objc::send<BOOL>(make("here", ""), "checkResourceIsReachableAndReturnError:"_sel, nullptr));
    error = nil;
    EXPECT_FALSE(objc::send<BOOL>(urlFromString("https://example.com/"),
                                  "checkResourceIsReachableAndReturnError:"_sel, &error));
    EXPECT_EQ(objc::send<NSInteger>(error, "code"_sel), 262);
}

TEST_F(URLResources, TagsLiveInTheXdgAttribute) {
    id file = make("tagged", "");
    if (::setxattr((m_folder / "tagged").c_str(), "user.probe", "1", 1, 0) != 0)
        GTEST_SKIP() << "the sandbox's file system keeps no user attributes";
    id tags = cocoa::makeNSArray({ ns("Red"), ns("Work") });
    EXPECT_TRUE(
        objc::send<BOOL>(file, "setResourceValue:forKey:error:"_sel, tags, ns("NSURLTagNamesKey"), nullptr));
    char stored[64] = {};
    ::getxattr((m_folder / "tagged").c_str(), "user.xdg.tags", stored, sizeof stored - 1);
    EXPECT_STREQ(stored, "Red,Work");
    EXPECT_TRUE(objc::send<BOOL>(value(file, "NSURLTagNamesKey"), "isEqual:"_sel, tags));
    EXPECT_TRUE(
        objc::send<BOOL>(file, "setResourceValue:forKey:error:"_sel, nil, ns("NSURLTagNamesKey"), nullptr));
    EXPECT_EQ(value(file, "NSURLTagNamesKey"), nil);
    id error = nil;
    EXPECT_FALSE(objc::send<BOOL>(file, "setResourceValue:forKey:error:"_sel, cocoa::makeNSNumber(true),
                                  ns("NSURLIsHiddenKey"), &error));
    EXPECT_EQ(objc::send<NSInteger>(error, "code"_sel), 3328);
}

TEST_F(URLResources, AFileReferenceFollowsARename) {
    id original = make("draft.txt", "x");
    id reference = objc::send<id>(original, "fileReferenceURL"_sel);
    ASSERT_NE(reference, nil);
    EXPECT_TRUE(objc::send<BOOL>(reference, "isFileReferenceURL"_sel));
    EXPECT_FALSE(objc::send<BOOL>(original, "isFileReferenceURL"_sel));
    fs::rename(m_folder / "draft.txt", m_folder / "final.txt");
    EXPECT_EQ(part(objc::send<id>(reference, "filePathURL"_sel), "path"), (m_folder / "final.txt").string());
    EXPECT_EQ(part(reference, "path"), (m_folder / "final.txt").string());
    fs::remove(m_folder / "final.txt");
    EXPECT_EQ(objc::send<id>(reference, "filePathURL"_sel), nil);
    EXPECT_EQ(objc::send<id>(fileURL((m_folder / "none").string(), false), "fileReferenceURL"_sel), nil);
}

TEST_F(URLResources, AFileReferenceFollowsAMoveToAnotherFolder) {
    id reference = objc::send<id>(make("draft.txt", "x"), "fileReferenceURL"_sel);
    fs::create_directories(m_folder / "archive" / "2026");
    const fs::path moved = m_folder / "archive" / "2026" / "kept.txt";
    fs::rename(m_folder / "draft.txt", moved);
    EXPECT_EQ(part(objc::send<id>(reference, "filePathURL"_sel), "path"), moved.string());
    fs::remove(moved);
    EXPECT_EQ(objc::send<id>(reference, "filePathURL"_sel), nil);
}

} // namespace
} // namespace kivo::test
