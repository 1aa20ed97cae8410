#include "bridge/support/AtomicSave.h"
#include "bridge/support/ErrorMessages.h"
#include "bridge/support/SystemInfo.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/rendo/app/VersionInfo.h"
#include "platform/rendo/core/TextFunctions.h"
#include "platform/rendo/dialogs/MessageDialog.h"
#include "tests/bridge/BridgeTest.h"

#include <cstring>
#include <fstream>

namespace kivo::test {
namespace {

using KitMessageTest = BridgeTest;

rendo::VersionInfo version(std::int64_t major, std::int64_t minor, std::int64_t bug, std::int64_t build,
                           const char* text) {
    rendo::VersionInfo info;
    info.major = major;
    info.minor = minor;
    info.bug = bug;
    info.nonRelease = build;
    info.shortVersion = text;
    return info;
}

rendo::String systemLine() {
    return rendo::String(
        text(objc::send<id>(Foundation::NSProcessInfoCurrent(), "operatingSystemVersionString"_sel)));
}

TEST_F(KitMessageTest, AnErrorWithoutAFileHasOneButton) {
    rendo::App()->setVersionInfo(version(2, 1, 0, 45, "2.1"));
    KIVO::msgBoxError("Unable to save the file", "", "demoWindow.performSaveWithDialog", nullptr);
    EXPECT_EQ(logLines(),
              std::vector<std::string> { "demoWindow.performSaveWithDialog: Unable to save the file. " });
    ASSERT_EQ(dialogs.size(), 1u);
    const rendo::DialogRequest& dialog = dialogs[0];
    EXPECT_EQ(dialog.message, "Unable to save the file");
    EXPECT_EQ(dialog.iconType, static_cast<int>(rendo::MessageDialog::IconTypes::Caution));
    ASSERT_EQ(dialog.buttons.size(), 1u);
    EXPECT_EQ(dialog.buttons[0].second, "Darn It");
    std::string expected = "\ndemoWindow.performSaveWithDialog\n\nApp Version: 2.1 (45)\n" +
                           rendo::Replace(systemLine(), "Version", "macOS").str();
    EXPECT_EQ(dialog.explanation.str(), expected);
}

TEST_F(KitMessageTest, AnErrorWithAnExistingFileOffersToShowIt) {
    auto path = folder() / "report.txt";
    std::ofstream(path) << "x";
    auto file = rendo::New<rendo::FolderItem>(path.string());
    answer = rendo::DialogButton::Cancel;
    KIVO::msgBoxError("Cannot open", "Damaged", "App.OpenDocument", file);
    ASSERT_EQ(dialogs.size(), 1u);
    ASSERT_EQ(dialogs[0].buttons.size(), 2u);
    EXPECT_EQ(dialogs[0].buttons[0].second, "Show \"report.txt\"");
    EXPECT_EQ(dialogs[0].buttons[1].first, rendo::DialogButton::Cancel);

    std::filesystem::remove(path);
    answer = rendo::DialogButton::Action;
    KIVO::msgBoxError("Cannot open", "Damaged", "App.OpenDocument", file);
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1].buttons.size(), 1u) << "a file that has gone loses its button";
}

TEST_F(KitMessageTest, ShowingANilFileExplainsItself) {
    KIVO::showInFinder(nullptr);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].message, "Cannot show the file");
}

TEST_F(KitMessageTest, FileErrorsReadAsASentenceWithTheirNumber) {
    struct Case {
        const char* message;
        std::int64_t number;
        std::string expected;
    };
    std::string permissions =
        "The permissions on the file prevent " + KIVO::infoLocalizedAppName(rendo::App()).str() +
        " from using it. Please contact the owner of the file or use a permissions repair "
        "tool to fix permissions problems.";
    const Case cases[] = {
        { "Cannot open \"x\"", 2, "Cannot open \"x\" errorCode: 2" },
        { "", 2, std::string(std::strerror(2)) + " errorCode: 2" },
        { "", 13, permissions + " errorCode: 13" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(KIVO::IOExceptionMessageMake(rendo::IOException(c.message, c.number), nullptr).str(),
                  c.expected);
}

TEST_F(KitMessageTest, VersionTestsCompareTwoDigitComponents) {
    struct Case {
        NSInteger running[3];
        std::int64_t asked[3];
        bool atLeast;
    };
    const Case cases[] = {
        { { 10, 14, 0 }, { 10, 14, 0 }, true },  { { 10, 15, 7 }, { 10, 14, 0 }, true },
        { { 10, 13, 6 }, { 10, 14, 0 }, false }, { { 10, 16, 0 }, { 11, 0, 0 }, false },
        { { 11, 2, 3 }, { 10, 16, 0 }, true },
    };
    for (const Case& c : cases) {
        cocoa::setReportedOSVersion(c.running[0], c.running[1], c.running[2]);
        EXPECT_EQ(KIVO::operatingSystemIsAtLeastVersion(c.asked[0], c.asked[1], c.asked[2]), c.atLeast)
            << c.running[0] << "." << c.running[1] << "." << c.running[2];
    }
    cocoa::resetReportedOSVersion();
    EXPECT_EQ(KIVO::operatingSystemVersionNumber(10, 16, 0), 101600);
}

TEST_F(KitMessageTest, VersionTextComesFromTheVersionFields) {
    struct Case {
        rendo::VersionInfo version;
        const char* text;
    };
    const Case cases[] = {
        { version(2, 1, 0, 45, "2.1"), "2.1 (45)" },
        { version(2, 1, 0, 0, "2.1"), "2.1 (2)" },
        { version(3, 0, 0, 12, ""), "3.0 (12)" },
        { version(3, 0, 2, 12, ""), "3.0.2 (12)" },
    };
    for (const Case& c : cases) {
        rendo::App()->setVersionInfo(c.version);
        EXPECT_EQ(KIVO::infoVersionString(rendo::App()), c.text);
    }
    EXPECT_THROW(KIVO::infoVersionString(nullptr), rendo::NilObjectException);
}

TEST_F(KitMessageTest, AtomicSaveSwapsTheFileInAndReportsFailures) {
    auto destination = rendo::New<rendo::FolderItem>((folder() / "notes.txt").string());
    std::ofstream(destination->NativePath().str()) << "old";
    rendo::String reason = "untouched";
    auto temporary = KIVO::atomicSaveLocation(destination, true, reason);
    ASSERT_TRUE(temporary) << reason.str();
    auto replacement = temporary->Child("notes.txt");
    std::ofstream(replacement->NativePath().str()) << "new";
    ASSERT_TRUE(KIVO::atomicSaveReplace(destination, replacement, reason, true)) << reason.str();
    EXPECT_EQ(reason, "untouched");
    EXPECT_FALSE(temporary->Exists()) << "the emptied temporary folder goes";
    std::string contents;
    std::ifstream(destination->NativePath().str()) >> contents;
    EXPECT_EQ(contents, "new");

    EXPECT_FALSE(KIVO::atomicSaveReplace(destination, replacement, reason, true))
        << "the replacement has gone";
    EXPECT_NE(reason, "untouched");
    EXPECT_TRUE(KIVO::atomicSaveLocation(nullptr, true, reason)) << "a folder on the Desktop's volume";
}

} // namespace
} // namespace kivo::test
