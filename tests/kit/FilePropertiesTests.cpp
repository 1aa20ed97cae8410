#include "kit/util/FileProperties.h"
#include "tests/kit/KitTest.h"

#include <sys/stat.h>

namespace kivo::test {
namespace {

class FilePropertiesTest : public KitTest {
protected:
    static rendo::Ref<rendo::FolderItem> fileAt(const std::filesystem::path& path) {
        return rendo::New<rendo::FolderItem>(rendo::String(path.string()));
    }
    static std::filesystem::path write(const std::string& name, const std::string& bytes) {
        auto path = folder() / name;
        std::ofstream(path) << bytes;
        return path;
    }
    static std::vector<std::string> tagsOf(const std::filesystem::path& path) {
        id url = objc::send<id>(Foundation::NSURLClass, "fileURLWithPath:"_sel,
                                Foundation::NSString(path.string()));
        id value = nil;
        objc::send<BOOL>(url, "getResourceValue:forKey:error:"_sel, &value,
                         Foundation::NSString("NSURLTagNamesKey"), static_cast<id*>(nullptr));
        std::vector<std::string> tags;
        for (NSUInteger i = 0; i < objc::send<NSUInteger>(value, "count"_sel); ++i)
            tags.push_back(Foundation::textOf(objc::send<id>(value, "objectAtIndex:"_sel, i)).str());
        return tags;
    }
};

TEST_F(FilePropertiesTest, LinksResolveToTheirTargets) {
    auto target = write("target.txt", "x");
    std::filesystem::create_symlink(target, folder() / "inner");
    std::filesystem::create_symlink(folder() / "inner", folder() / "outer");
    EXPECT_EQ(KIVO::resolvedAliasPath(fileAt(folder() / "outer")).str(), target.string());
    EXPECT_EQ(KIVO::resolvedAliasPath(fileAt(target)).str(), target.string());
    EXPECT_EQ(KIVO::resolvedAliasPath(fileAt(folder() / "missing")).str(), "");
    EXPECT_EQ(KIVO::resolvedAlias(fileAt(folder() / "outer"))->NativePath().str(), target.string());
    EXPECT_THROW(KIVO::resolvedAliasPath(nullptr), rendo::NilObjectException);
}

TEST_F(FilePropertiesTest, ExecutableFlagAndVolumeRoots) {
    auto tool = write("tool", "#!/bin/sh\n");
    ::chmod(tool.c_str(), 0755);
    auto text = write("text", "x");
    ::chmod(text.c_str(), 0644);
    EXPECT_TRUE(KIVO::isExecutable(fileAt(tool)));
    EXPECT_FALSE(KIVO::isExecutable(fileAt(text)));
    EXPECT_FALSE(KIVO::isExecutable(fileAt(folder() / "missing")));
    EXPECT_TRUE(KIVO::isVolume(fileAt("/")));
    EXPECT_TRUE(KIVO::isVolume(fileAt("/proc")));
    EXPECT_FALSE(KIVO::isVolume(fileAt(folder())));
    EXPECT_FALSE(KIVO::isVolume(fileAt(folder() / "missing")));
}

TEST_F(FilePropertiesTest, SizesOfFilesFoldersAndMissingItems) {
    EXPECT_EQ(KIVO::totalFileSize(fileAt(write("five", "12345"))), 5u);
    std::filesystem::create_directories(folder() / "sized");
    std::ofstream(folder() / "sized" / "a") << "abc";
    std::ofstream(folder() / "sized" / "b") << "defg";
    rendo::System::clearDebugLog();
    EXPECT_EQ(KIVO::totalFileSize(fileAt(folder() / "sized")), 7u) << "the metadata's logical size";
    EXPECT_TRUE(logLines().empty()) << "lookups that succeed with 0 log nothing";

    auto missing = fileAt(folder() / "gone.txt");
    EXPECT_EQ(KIVO::totalFileSize(missing), 0u);
    ASSERT_EQ(logLines().size(), 2u);
    EXPECT_TRUE(
        logLines()[0].starts_with("KIVO.totalFileSize error getting file size \"gone.txt\" error: \""));
    EXPECT_NE(logLines()[0].back(), '"') << "no closing quotation mark after the description";
}

TEST_F(FilePropertiesTest, TagsAreSetClearedAndRefusalsExplained) {
    auto file = write("tagged.txt", "x");
    rendo::String reason = "untouched";
    EXPECT_TRUE(KIVO::tagsSet(fileAt(file), { "Red", "Work" }, reason));
    EXPECT_EQ(tagsOf(file), (std::vector<std::string> { "Red", "Work" }));
    EXPECT_TRUE(KIVO::tagsSet(fileAt(file), {}, reason));
    EXPECT_TRUE(tagsOf(file).empty());
    EXPECT_EQ(reason, "untouched");

    EXPECT_FALSE(KIVO::tagsSet(fileAt("/proc/version"), { "Red" }, reason));
    EXPECT_NE(reason, "untouched");
    EXPECT_FALSE(reason.IsEmpty());
}

} // namespace
} // namespace kivo::test
