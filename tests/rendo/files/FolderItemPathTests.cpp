// Names, paths and file URLs of FolderItem: pure text handling, no file needs to exist.

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/files/FolderItem.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct PathCase {
    const char* input;
    const char* nativePath;
    const char* name;
    const char* extension;
    bool visible;
    const char* url;
};

class FolderItemPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(FolderItemPathTest, NamesThePathInEveryForm) {
    const PathCase& c = GetParam();
    rendo::FolderItem item(c.input);
    EXPECT_EQ(item.NativePath().bytes(), c.nativePath);
    EXPECT_EQ(item.Name().bytes(), c.name);
    EXPECT_EQ(item.Extension().bytes(), c.extension);
    EXPECT_EQ(item.Visible(), c.visible);
    EXPECT_EQ(item.URLPath().bytes(), c.url);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FolderItemPathTest,
    ::testing::Values(PathCase { "/no/such/a b/notes.txt", "/no/such/a b/notes.txt", "notes.txt", "txt", true,
                                 "file:///no/such/a%20b/notes.txt" },
                      PathCase { "/no/such/Grüße 100%.md", "/no/such/Grüße 100%.md", "Grüße 100%.md", "md",
                                 true, "file:///no/such/Gr%C3%BC%C3%9Fe%20100%25.md" },
                      PathCase { "/no/such/.profile", "/no/such/.profile", ".profile", "", false,
                                 "file:///no/such/.profile" },
                      PathCase { "/no/such/.config.bak", "/no/such/.config.bak", ".config.bak", "bak", false,
                                 "file:///no/such/.config.bak" },
                      PathCase { "/no/such/archive.tar.gz", "/no/such/archive.tar.gz", "archive.tar.gz", "gz",
                                 true, "file:///no/such/archive.tar.gz" },
                      PathCase { "/no/such/trailing.", "/no/such/trailing.", "trailing.", "", true,
                                 "file:///no/such/trailing." },
                      PathCase { "/no//such/./x/../y/", "/no/such/y", "y", "", true, "file:///no/such/y" },
                      PathCase { "/no/such/a&b=c#d?", "/no/such/a&b=c#d?", "a&b=c#d?", "", true,
                                 "file:///no/such/a%26b%3Dc%23d%3F" },
                      PathCase { "/", "/", "/", "", true, "file:///" }));

TEST(FolderItemPath, RelativePathsStartAtTheCurrentFolder) {
    rendo::FolderItem item("some/file.txt");
    EXPECT_EQ(item.NativePath().bytes(), (std::filesystem::current_path() / "some/file.txt").string());
}

TEST(FolderItemPath, EmptyOrNulPathsAreRefused) {
    EXPECT_THROW(rendo::FolderItem(""), rendo::InvalidArgumentException);
    EXPECT_THROW(rendo::FolderItem(rendo::String(std::string("/tmp/a\0b", 8))),
                 rendo::InvalidArgumentException);
}

struct URLCase {
    const char* url;
    const char* path;
};

class FolderItemURLTest : public ::testing::TestWithParam<URLCase> {};

TEST_P(FolderItemURLTest, DecodesFileURLs) {
    EXPECT_EQ(rendo::FolderItem(GetParam().url, rendo::PathModes::URL).NativePath().bytes(), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(Cases, FolderItemURLTest,
                         ::testing::Values(URLCase { "file:///tmp/a%20b/notes.txt", "/tmp/a b/notes.txt" },
                                           URLCase { "FILE://localhost/tmp/x", "/tmp/x" },
                                           URLCase { "file:/tmp/short", "/tmp/short" },
                                           URLCase { "file:///x/Gr%C3%BC%C3%9Fe%20100%25.md",
                                                     "/x/Grüße 100%.md" },
                                           URLCase { "file:///x/unencoded space", "/x/unencoded space" },
                                           URLCase { "file:///tmp/folder/", "/tmp/folder" },
                                           URLCase { "file:///tmp/q?query#fragment", "/tmp/q" },
                                           URLCase { "file:///a/b/../c", "/a/c" }));

class FolderItemBadURLTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FolderItemBadURLTest, IsRefusedWithAClearError) {
    try {
        rendo::FolderItem(GetParam(), rendo::PathModes::URL);
        FAIL() << "accepted " << GetParam();
    } catch (const rendo::InvalidArgumentException& error) {
        EXPECT_FALSE(error.Message().IsEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FolderItemBadURLTest,
                         ::testing::Values("http://example.com/x", "mailto:someone@example.com",
                                           "file://server/share/x", "file:relative/x", "file:///bad%2",
                                           "file:///bad%zz", "file:///nul%00byte", "/not/a/url", ""));

TEST(FolderItemPath, URLPathRoundTripsThroughTheURLMode) {
    for (const char* path :
         { "/tmp/a b", "/tmp/100%", "/tmp/Grüße/ü.txt", "/tmp/#hash?q", "/tmp/%41", "/tmp/\xFFraw" }) {
        rendo::FolderItem item(path);
        EXPECT_EQ(rendo::FolderItem(item.URLPath(), rendo::PathModes::URL), item) << path;
    }
}

TEST(FolderItemPath, ChildNeverLeavesItsFolder) {
    rendo::FolderItem folder("/tmp/base");
    EXPECT_EQ(folder.Child("name.txt")->NativePath().bytes(), "/tmp/base/name.txt");
    EXPECT_EQ(rendo::FolderItem("/").Child("etc")->NativePath().bytes(), "/etc");
    for (const std::string& name :
         std::vector<std::string> { "a/b", "", ".", "..", "../escape", "/absolute", std::string("a\0b", 3) })
        EXPECT_THROW(folder.Child(rendo::String(name)), rendo::InvalidArgumentException) << name;
}

TEST(FolderItemPath, ParentStopsAtTheRoot) {
    EXPECT_EQ(rendo::FolderItem("/tmp/base").Parent()->NativePath().bytes(), "/tmp");
    EXPECT_EQ(rendo::FolderItem("/tmp").Parent()->NativePath().bytes(), "/");
    EXPECT_EQ(rendo::FolderItem("/").Parent(), nullptr);
}

TEST(FolderItemPath, EqualityComparesPathsCaseSensitively) {
    EXPECT_EQ(rendo::FolderItem("/tmp/a/"), rendo::FolderItem("/tmp/a"));
    EXPECT_FALSE(rendo::FolderItem("/tmp/A") == rendo::FolderItem("/tmp/a"));
}

TEST(FolderItemPath, DisplayNameShowsBytesThatAreNotTextAsReplacementCharacters) {
    rendo::FolderItem item(rendo::String(std::string("/tmp/\xFF"
                                                     "data.bin")));
    EXPECT_EQ(item.Name().bytes(), "\xFF"
                                   "data.bin");
    EXPECT_EQ(item.DisplayName().bytes(), "\xEF\xBF\xBD"
                                          "data.bin");
}

} // namespace
