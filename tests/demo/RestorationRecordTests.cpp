#include "demo/pages/text/pageTextArea.h"
#include "kit/lists/VqSourceList.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/ui/controls/CheckBox.h"
#include "platform/rendo/ui/controls/PopupMenu.h"
#include "tests/demo/DocumentTest.h"
#include "tests/support/SpecialFiles.h"

#include <gmock/gmock.h>

#include <functional>

namespace kivo::test {
namespace {

class RestorationRecordTest : public DocumentTest {
protected:
    static rendo::Ref<rendo::JSONItem> record(const std::string& json) {
        return rendo::New<rendo::JSONItem>(rendo::String(json));
    }
    static std::string quoted(const std::filesystem::path& path) { return "\"" + path.string() + "\""; }

    // A main window as it opened, not shown: the start page selected.
    static rendo::Ref<demoWindow> openedWindow() {
        auto opened = window("T");
        opened->openWithoutShowing();
        return opened;
    }
    static void showPage(const demoWindow& main, demoWindow::pageID page) {
        const auto& list = main.sourceList();
        for (std::int64_t row = 0; row < list->ListCount(); ++row)
            if (!list->RowTag(row).IsNull() && list->RowTag(row).IntegerValue() == std::int64_t(page))
                list->setListIndex(row);
    }
    static std::int64_t shownPage(const demoWindow& main) {
        return main.sourceList()->RowTag(main.sourceList()->ListIndex()).IntegerValue();
    }
    // A window given the record as window restoration gives it: made, not yet opened.
    static rendo::Ref<demoWindow> restoredWindow(const rendo::Ref<rendo::JSONItem>& data) {
        auto restored = window("T");
        bool closeIt = false;
        restored->restoreData(data, closeIt);
        return restored;
    }
};

TEST_F(RestorationRecordTest, AWindowAsItOpenedRecordsItsStateItsPageAndTheInsertAnimation) {
    auto main = openedWindow();
    auto stored = main->storeData();
    EXPECT_EQ(stored->Names(), (std::vector<rendo::String> { "state", "lastPageID", "svInsertAnimation" }));
    EXPECT_EQ(stored->Value("state").IntegerValue(), 0);
    EXPECT_EQ(stored->Value("lastPageID").IntegerValue(), std::int64_t(demoWindow::pageID::splashScreen));
    EXPECT_EQ(stored->Value("svInsertAnimation").IntegerValue(), 0);
}

// Each of the panel's settings is written only away from its initial value and comes back in the
// control, which passes it on as a person's change would.
TEST_F(RestorationRecordTest, EachPanelSettingIsRecordedAwayFromItsDefaultAndRestored) {
    struct Case {
        const char* key;
        std::function<void(demoWindow&)> change;
        rendo::Variant stored;
        std::function<rendo::Variant(const demoWindow&)> read;
    };
    const auto box = [](auto control) {
        return [control](const demoWindow& main) { return rendo::Variant((main.*control)()->Value()); };
    };
    const auto row = [](auto control) {
        return [control](const demoWindow& main) { return rendo::Variant((main.*control)()->ListIndex()); };
    };
    const Case cases[] = {
        { "svBorder", [](demoWindow& main) { main.SVBorder()->setValue(false); }, false,
          box(&demoWindow::SVBorder) },
        { "svAnimates", [](demoWindow& main) { main.SVAnimates()->setValue(false); }, false,
          box(&demoWindow::SVAnimates) },
        { "svBackground", [](demoWindow& main) { main.SVBackground()->setListIndex(2); }, std::int64_t(2),
          row(&demoWindow::SVBackground) },
        { "svBackground", [](demoWindow& main) { main.SVBackground()->setListIndex(0); }, std::int64_t(0),
          row(&demoWindow::SVBackground) },
        { "svAnimationTiming", [](demoWindow& main) { main.SVAnimationTiming()->setListIndex(3); },
          std::int64_t(3), row(&demoWindow::SVAnimationTiming) },
        { "svInsertAnimation", [](demoWindow& main) { main.SVInsertAnimation()->setListIndex(5); },
          std::int64_t(5), row(&demoWindow::SVInsertAnimation) },
        { "lastPageID", [](demoWindow& main) { showPage(main, demoWindow::pageID::stackViews); },
          std::int64_t(demoWindow::pageID::stackViews),
          [](const demoWindow& main) { return rendo::Variant(shownPage(main)); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto main = openedWindow();
        const auto before = main->storeData();
        c.change(*main);
        const auto stored = main->storeData();
        ASSERT_TRUE(stored->HasName(c.key));
        EXPECT_EQ(stored->Value(c.key), c.stored);
        EXPECT_EQ(stored->Count(), before->Count() + (before->HasName(c.key) ? 0 : 1));

        auto restored = restoredWindow(stored);
        EXPECT_EQ(c.read(*restored), c.stored);
        EXPECT_EQ(restored->storeData()->ToString(), stored->ToString());
        EXPECT_FALSE(restored->isUpdating());
    }
}

TEST_F(RestorationRecordTest, BackAtTheirDefaultsTheSettingsLeaveTheRecord) {
    auto main = openedWindow();
    main->SVBorder()->setValue(false);
    main->SVBackground()->setListIndex(2);
    main->SVAnimationTiming()->setListIndex(1);
    EXPECT_EQ(main->storeData()->Count(), 6);
    main->SVBorder()->setValue(true);
    main->SVBackground()->setListIndex(1);
    main->SVAnimationTiming()->setListIndex(0);
    EXPECT_EQ(main->storeData()->Names(),
              (std::vector<rendo::String> { "state", "lastPageID", "svInsertAnimation" }));
}

TEST_F(RestorationRecordTest, APageNoRowCarriesLeavesTheStartPage) {
    for (const char* page : { "99", "-1", "2.0e9" }) {
        SCOPED_TRACE(page);
        auto restored = restoredWindow(record(std::string(R"({"state":0,"lastPageID":)") + page + "}"));
        EXPECT_EQ(restored->sourceList()->ListIndex(), 0);
    }
}

TEST_F(RestorationRecordTest, RestoredTextSettingsReachTheTextPageShownThenOrLater) {
    auto later = restoredWindow(record(R"({"state":0,"taSettings":{"font":"Menlo"}})"));
    const auto settings = later->taSettings;
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->Value("font").StringValue(), "Menlo");
    showPage(*later, demoWindow::pageID::textAreas);
    EXPECT_EQ(rendo::Cast<pageTextArea>(later->currentContainer)->settings(), settings);
    EXPECT_EQ(later->storeData()->Child("taSettings")->ToString(), R"({"font":"Menlo"})");

    auto shown = openedWindow();
    showPage(*shown, demoWindow::pageID::textAreas);
    bool closeIt = false;
    shown->restoreData(record(R"({"state":0,"taSettings":{"size":12}})"), closeIt);
    EXPECT_EQ(rendo::Cast<pageTextArea>(shown->currentContainer)->settings(), shown->taSettings);
    EXPECT_EQ(shown->taSettings->Value("size").IntegerValue(), 12);
}

TEST_F(RestorationRecordTest, ExportSettingsComeBackNested) {
    auto restored = restoredWindow(record(R"({"state":0,"exportIconLastSettings":{"format":"png"}})"));
    ASSERT_TRUE(restored->exportIconLastSettings());
    EXPECT_EQ(
        restored->storeData()->ToString(),
        R"({"state":0,"lastPageID":0,"svInsertAnimation":0,"exportIconLastSettings":{"format":"png"}})");
}

// A hand-edited record stops where a nested record is no JSON object; what came before stays.
TEST_F(RestorationRecordTest, ANestedRecordThatIsNoObjectStopsTheRestoreWithACastError) {
    for (const char* key : { "taSettings", "exportIconLastSettings" }) {
        for (const char* value : { "5", "\"x\"", "[1]", "null", "true" }) {
            SCOPED_TRACE(std::string(key) + " " + value);
            auto main = openedWindow();
            bool closeIt = false;
            EXPECT_THROW(main->restoreData(record(std::string(R"({"state":1,"svInsertAnimation":2,")") + key +
                                                  "\":" + value + "}"),
                                           closeIt),
                         rendo::IllegalCastException);
            EXPECT_EQ(main->state(), documentState::modified);
            EXPECT_EQ(main->SVInsertAnimation()->ListIndex(), 2);
            EXPECT_EQ(main->taSettings, nullptr);
            EXPECT_EQ(main->exportIconLastSettings(), nullptr);
            EXPECT_FALSE(main->isUpdating());
        }
    }
}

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
