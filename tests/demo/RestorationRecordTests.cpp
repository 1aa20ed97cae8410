#include "platform/rendo/core/Exceptions.h"
#include "tests/demo/DocumentTest.h"
#include "tests/support/SpecialFiles.h"

#include <gmock/gmock.h>

namespace kivo::test {
namespace {

class RestorationRecordTest : public DocumentTest {
protected:
    static rendo::Ref<rendo::JSONItem> record(const std::string& json) {
        return rendo::New<rendo::JSONItem>(rendo::String(json));
    }
    static std::string quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }
};

TEST_F(RestorationRecordTest, TheStateComesBackWithItsMarkAndIsRequired) {
    auto main = window("T");
    bool closeIt = false;
    main->restoreData(record(R"({"state":1})"), closeIt);
    EXPECT_EQ(main->state(), documentState::modified);
    EXPECT_TRUE(main->ContentsChanged());
    EXPECT_FALSE(closeIt);

    closeIt = true;
    main->restoreData(record(R"({"state":0})"), closeIt);
    EXPECT_TRUE(closeIt) << "the caller's value stays";
    EXPECT_FALSE(main->ContentsChanged());

    EXPECT_THROW(main->restoreData(record(R"({"autoSave":"/tmp/x"})"), closeIt), rendo::KeyNotFoundException);
    main->restoreData(nullptr, closeIt);
    EXPECT_EQ(main->state(), documentState::saved);
}

TEST_F(RestorationRecordTest, AnAutosaveFileInTheFolderIsAdoptedReadAndRemovedByALaterSave) {
    const auto autosaved = autosaveFolder() / "T (4).text";
    std::ofstream(autosaved) << "changes\n";
    auto main = window("T");
    bool closeIt = false;
    main->restoreData(record(R"({"state":2,"autoSave":)" + quoted(autosaved) + "}"), closeIt);
    EXPECT_EQ(main->storeData()->Value("autoSave").StringValue(), autosaved.string());

    EXPECT_TRUE(main->performSaveWithDialog(item(folder() / "T.txt")));
    EXPECT_FALSE(std::filesystem::exists(autosaved));
}

TEST_F(RestorationRecordTest, AMissingAutosaveFileInTheFolderIsAdoptedAndWrittenLater) {
    const auto missing = autosaveFolder() / "gone (1).text";
    auto main = window("T");
    bool closeIt = false;
    main->restoreData(record(R"({"state":1,"autoSave":)" + quoted(missing) + "}"), closeIt);
    auto stored = main->storeData();
    EXPECT_EQ(stored->Value("state").IntegerValue(), 2);
    EXPECT_EQ(stored->Value("autoSave").StringValue(), missing.string());
    EXPECT_TRUE(std::filesystem::is_regular_file(missing));
}

// A tampered record could name any file, which a later save then removed.
TEST_F(RestorationRecordTest, ARecordedPathOutsideTheFolderOrToNoRegularFileIsNotAdopted) {
    const auto outside = textFile("precious.txt", "precious\n");
    std::filesystem::create_symlink(outside, autosaveFolder() / "link (1).text");
    std::filesystem::create_directories(autosaveFolder() / "sub");
    makeSpecialFile(autosaveFolder() / "pipe (1).text", SpecialFile::Fifo);
    const std::string paths[] = {
        outside.string(),
        (autosaveFolder() / "link (1).text").string(),
        (autosaveFolder() / ".." / "precious.txt").string(),
        (autosaveFolder() / "sub" / "x (1).text").string(),
        (autosaveFolder() / "pipe (1).text").string(),
        (autosaveFolder() / "sub").string(),
        "",
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        auto main = window("T");
        bool closeIt = false;
        main->restoreData(record(R"({"state":2,"autoSave":)" + quoted(path) + "}"), closeIt);
        EXPECT_EQ(main->state(), documentState::autosaved);
        EXPECT_FALSE(main->storeData()->HasName("autoSave"));
        EXPECT_TRUE(main->performSaveWithDialog(item(folder() / "T.txt")));
        EXPECT_EQ(contentsOf(outside), "precious\n");
    }
    EXPECT_TRUE(std::filesystem::is_symlink(autosaveFolder() / "link (1).text"));
    EXPECT_TRUE(std::filesystem::is_fifo(autosaveFolder() / "pipe (1).text"));
}

// Links on the way to the folder itself are resolved on both sides.
TEST_F(RestorationRecordTest, AnAutosavePathThroughALinkToTheFolderIsAdoptedAsTheFolderNamesIt) {
    const auto autosaved = autosaveFolder() / "T (1).text";
    std::ofstream(autosaved) << "x";
    std::filesystem::create_directory_symlink(autosaveFolder(), folder() / "via");
    auto main = window("T");
    bool closeIt = false;
    main->restoreData(record(R"({"state":2,"autoSave":)" + quoted(folder() / "via" / "T (1).text") + "}"),
                      closeIt);
    EXPECT_EQ(main->storeData()->Value("autoSave").StringValue(),
              std::filesystem::canonical(autosaved).string());
}

} // namespace
} // namespace kivo::test
