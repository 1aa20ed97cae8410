#include "platform/cocoa/appkit/AppKitConstants.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/dialogs/FileDialogs.h"
#include "tests/rendo/dialogs/DialogTestSupport.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QImage>
#include <QLabel>

namespace {

using kivo::test::ScopedDialogDriver;
using rendo::DialogAnswer;
using rendo::DialogKind;
using rendo::DialogRequest;
using rendo::FolderItem;
using rendo::String;

// Knows the document type "Text", as the application's file type groups would.
class FileFilter : public ::testing::Test {
protected:
    void SetUp() override {
        m_previous =
            rendo::setFileTypeResolver([](const String& name) -> std::optional<rendo::FileTypeFilter> {
                if (name == "Text")
                    return rendo::FileTypeFilter { "Text", { ".text", ".txt" } };
                if (name == "Broken")
                    return rendo::FileTypeFilter { "Broken", { "*" } };
                return std::nullopt;
            });
    }
    void TearDown() override { rendo::setFileTypeResolver(std::move(m_previous)); }

private:
    rendo::FileTypeResolver m_previous;
};

TEST_F(FileFilter, ReadsExtensionsTypeNamesAndNamedTypes) {
    struct Case {
        const char* filter;
        std::vector<rendo::FileTypeFilter> types;
    };
    const Case cases[] = {
        { "", {} },
        { ".txt", { { "", { "txt" } } } },
        { "rtfd", { { "", { "rtfd" } } } },
        { ".txt;.text;", { { "", { "txt", "text" } } } },
        { "Text", { { "Text", { "text", "txt" } } } },
        { ".Text", { { "", { "Text" } } } }, // with a dot it is an extension, never a name
        { "Rich Text Format Document (.rtfd)", { { "Rich Text Format Document", { "rtfd" } } } },
        { "Text; Movie (.mov .mp4);.md",
          { { "", { "md" } }, { "Text", { "text", "txt" } }, { "Movie", { "mov", "mp4" } } } },
    };
    for (const auto& c : cases) {
        const auto types = rendo::parseFileFilter(c.filter);
        ASSERT_EQ(types.size(), c.types.size()) << c.filter;
        for (std::size_t i = 0; i < types.size(); ++i) {
            EXPECT_EQ(types[i].name, c.types[i].name) << c.filter;
            EXPECT_EQ(types[i].extensions, c.types[i].extensions) << c.filter;
        }
    }
}

TEST_F(FileFilter, RejectsPatternsThatWouldWidenWhatIsShown) {
    for (const char* bad :
         { "*", ".*", ".t?t", "a/b", "Text (*.txt)", "(.txt)", "Text ()", ".a b", "Broken" })
        EXPECT_THROW(rendo::parseFileFilter(bad), rendo::InvalidArgumentException) << bad;
}

TEST(FileDialogs, OpenDialogDescribesItselfAndKeepsEveryChosenItem) {
    auto dialog = rendo::New<rendo::OpenFileDialog>();
    dialog->setTitle("Open");
    dialog->setPromptText("Unable to find the file \"a.txt\".");
    dialog->setInitialDirectory(rendo::New<FolderItem>(String(kivo::test::sandboxHome().string())));
    dialog->setFilter(".txt;.text");
    dialog->setAllowMultipleSelections(true);
    DialogRequest seen;
    ScopedDialogDriver driver([&](const DialogRequest& request) {
        seen = request;
        return DialogAnswer { .paths = { "/tmp/a.txt", "/tmp/b.text" } };
    });
    auto chosen = dialog->ShowModal();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->NativePath(), "/tmp/a.txt");
    ASSERT_EQ(dialog->Result().size(), 2u);
    EXPECT_EQ(dialog->Result()[1]->NativePath(), "/tmp/b.text");
    EXPECT_EQ(seen.kind, DialogKind::OpenFile);
    EXPECT_EQ(seen.title, "Open");
    EXPECT_EQ(seen.message, "Unable to find the file \"a.txt\".");
    EXPECT_EQ(seen.filter, ".txt;.text");
    EXPECT_EQ(seen.initialFolder, String(kivo::test::sandboxHome().string()));
    EXPECT_TRUE(seen.allowMultipleSelections);
}

TEST(FileDialogs, CancelAnswersNilAndASingleChoiceTakesOneItem) {
    auto dialog = rendo::New<rendo::SelectFolderDialog>();
    std::vector<std::filesystem::path> answer;
    ScopedDialogDriver driver([&](const DialogRequest&) { return DialogAnswer { .paths = answer }; });
    EXPECT_EQ(dialog->ShowModal(), nullptr);
    EXPECT_TRUE(dialog->Result().empty());
    answer = { "/tmp", "/home" };
    EXPECT_THROW(dialog->ShowModal(), rendo::InvalidArgumentException);
}

TEST(FileDialogs, SaveDialogSuggestsANameInTheFolderShown) {
    auto dialog = rendo::New<rendo::SaveFileDialog>();
    for (const char* bad : { "../x.txt", "a/b.txt", "..", "." })
        EXPECT_THROW(dialog->setSuggestedFileName(bad), rendo::InvalidArgumentException) << bad;
    EXPECT_THROW(dialog->setFilter("*.txt"), rendo::InvalidArgumentException);
    dialog->setSuggestedFileName("Untitled.rtfd");
    DialogRequest seen;
    ScopedDialogDriver driver([&](const DialogRequest& request) {
        seen = request;
        return DialogAnswer {};
    });
    EXPECT_EQ(dialog->ShowModalWithin(rendo::New<kivo::test::TestWindow>()), nullptr);
    EXPECT_EQ(seen.kind, DialogKind::SaveFile);
    EXPECT_EQ(seen.suggestedFileName, "Untitled.rtfd");
    EXPECT_TRUE(seen.withinWindow);
}

// A real save dialog: the typed name gets the filter's extension, and the prompt is shown.
TEST(FileDialogs, RealSaveDialogIsAnsweredThroughTheEventLoop) {
    const auto folder = kivo::test::sandboxHome() / "saves";
    std::filesystem::create_directories(folder);
    auto dialog = rendo::New<rendo::SaveFileDialog>();
    dialog->setTitle("Save As");
    dialog->setPromptText("Choose where to keep it.");
    dialog->setInitialFolder(rendo::New<FolderItem>(String(folder.string())));
    dialog->setFilter(".txt");
    dialog->setSuggestedFileName("notes");
    QString title;
    bool promptShown = false;
    auto answer = kivo::test::whenModalShows<QFileDialog>([&](QFileDialog& shown) {
        title = shown.windowTitle();
        for (auto* label : shown.findChildren<QLabel*>())
            promptShown = promptShown || (label->text() == "Choose where to keep it." && label->isVisible());
        static_cast<QDialog&>(shown).accept(); // QFileDialog::accept, as the Save button calls it
    });
    auto chosen = dialog->ShowModal();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->NativePath(), String((folder / "notes.txt").string()));
    EXPECT_EQ(title, "Save As");
    EXPECT_TRUE(promptShown);
}

// A file dialog had no appearance of its own: light while the application was dark.
TEST(FileDialogs, ARealDialogShowsTheApplicationsAppearance) {
    id application =
        objc::send<id>(reinterpret_cast<id>(objc_getClass("NSApplication")), "sharedApplication"_sel);
    objc::send<void>(application, "setAppearance:"_sel,
                     objc::send<id>(reinterpret_cast<id>(objc_getClass("NSAppearance")),
                                    "appearanceNamed:"_sel, cocoa::makeNSString(NSAppearanceNameDarkAqua)));
    int ground = 255;
    auto answer = kivo::test::whenModalShows<QFileDialog>([&](QFileDialog& shown) {
        const QImage picture = shown.grab().toImage();
        ground = picture.pixelColor(2, picture.height() - 2).lightness(); // its margin
        shown.reject();
    });
    EXPECT_EQ(rendo::New<rendo::OpenFileDialog>()->ShowModal(), nullptr);
    objc::send<void>(application, "setAppearance:"_sel, nil);
    EXPECT_LT(ground, 90);
}

} // namespace
