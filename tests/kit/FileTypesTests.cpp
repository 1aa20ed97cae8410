#include "bridge/support/FileNames.h"
#include "kit/util/AppFolders.h"
#include "kit/util/FileTypes.h"
#include "platform/rendo/files/SpecialFolder.h"
#include "tests/kit/KitTest.h"

namespace kivo::test {
namespace {

class FileTypesTest : public KitTest {
protected:
    FileTypesTest() { KIVO::resetAppFoldersForTesting(); }
    ~FileTypesTest() override {
        KIVO::resetAppFoldersForTesting();
        cocoa::setMainBundleForTesting({});
    }

    static rendo::Ref<rendo::FolderItem> itemAt(const std::filesystem::path& path) {
        return rendo::New<rendo::FolderItem>(rendo::String(path.string()));
    }
};

TEST_F(FileTypesTest, ShortPathsReplaceOnlyALeadingHomeFolder) {
    const std::string home = rendo::SpecialFolder::UserHome()->NativePath().str();
    const std::string trimmed = home.back() == '/' ? home.substr(0, home.size() - 1) : home;
    struct Case {
        std::string path, shortened;
    };
    const Case cases[] = {
        { trimmed + "/Documents/a.txt", "~/Documents/a.txt" },
        { trimmed, "~" },
        { "/srv" + trimmed + "/a.txt", "/srv" + trimmed + "/a.txt" },
        { trimmed + "x/a.txt", trimmed + "x/a.txt" },
        { "relative/a.txt", "relative/a.txt" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(KIVO::shortpath(c.path).str(), c.shortened) << c.path;
}

TEST_F(FileTypesTest, TypesOfExtensionsExistingAndMissingFiles) {
    EXPECT_EQ(KIVO::UTIForExtension("txt"), "public.plain-text");
    EXPECT_EQ(KIVO::UTIForExtension(".txt"), "public.plain-text");
    EXPECT_EQ(KIVO::UTIForExtension("notes.final.txt"), "public.plain-text");
    EXPECT_EQ(KIVO::UTIPreferredExtension("public.jpeg", true), "jpg");
    EXPECT_EQ(KIVO::UTIPreferredExtension("public.jpeg", false), "jpeg");
    EXPECT_EQ(KIVO::UTIPreferredExtension("public.tiff", true), "tif");
    EXPECT_EQ(KIVO::UTIPreferredExtension("public.png", true), "png");

    std::ofstream(folder() / "real.txt") << "text";
    std::filesystem::create_directories(folder() / "Folder");
    EXPECT_EQ(KIVO::UTI(itemAt(folder() / "real.txt")), "public.plain-text");
    EXPECT_EQ(KIVO::UTI(itemAt(folder() / "missing.txt")), "public.plain-text") << "from the extension";
    EXPECT_EQ(KIVO::UTI(itemAt(folder() / "Folder")), "public.folder") << "from the file system";
    EXPECT_FALSE(KIVO::UTIDescription(itemAt(folder() / "real.txt")).IsEmpty());
    EXPECT_THROW(KIVO::UTI(nullptr), rendo::NilObjectException);
}

TEST_F(FileTypesTest, ConformanceByEqualityOrByTheSystem) {
    EXPECT_TRUE(KIVO::UTTypeConformsTo("public.png", { "public.movie", "public.image" }));
    EXPECT_TRUE(KIVO::UTTypeConformsTo("com.example.unknown", { "com.example.UNKNOWN" }))
        << "an identifier nobody declares still equals itself";
    EXPECT_FALSE(KIVO::UTTypeConformsTo("public.png", {}));
    EXPECT_FALSE(KIVO::UTTypeConformsTo("public.png", { "public.movie" }));
}

TEST_F(FileTypesTest, TheApplicationsFolders) {
    auto bundle = useTestBundle("<key>CFBundleIdentifier</key><string>org.example.folders</string>");
    auto resources = KIVO::folderResources(app);
    ASSERT_TRUE(resources);
    EXPECT_EQ(std::filesystem::path(resources->NativePath().str()), bundle / "Contents" / "Resources");

    auto support = KIVO::folderAppSupport(app);
    ASSERT_TRUE(support);
    EXPECT_TRUE(support->IsFolder());
    EXPECT_EQ(support->NativePath(),
              rendo::SpecialFolder::ApplicationData()->Child("org.example.folders")->NativePath());
    EXPECT_EQ(KIVO::folderAppSupport(app), support) << "kept";

    rendo::String reason = "unchanged";
    auto autosave = KIVO::folderAutoSave(app, reason);
    ASSERT_TRUE(autosave);
    EXPECT_EQ(autosave->Name(), "Autosave Information");
    EXPECT_EQ(reason, "unchanged");
    EXPECT_TRUE(logLines().empty());
}

TEST_F(FileTypesTest, ASupportFolderThatCannotBeMadeIsAnsweredAndLoggedOnce) {
    useTestBundle("<key>CFBundleIdentifier</key><string>org.example.blocked</string>");
    // A link to nowhere occupies the name, so no folder can be made there.
    auto place = std::filesystem::path(rendo::SpecialFolder::ApplicationData()->NativePath().str()) /
                 "org.example.blocked";
    std::filesystem::remove(place);
    std::filesystem::create_symlink("/nonexistent/kivo", place);
    auto first = KIVO::folderAppSupport(app);
    auto second = KIVO::folderAppSupport(app);
    std::filesystem::remove(place);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    ASSERT_EQ(logLines().size(), 1u);
    EXPECT_TRUE(
        logLines()[0].starts_with("KIVO.folderAppSupport Application Support folder, couldn't be created: "));
}

} // namespace
} // namespace kivo::test
