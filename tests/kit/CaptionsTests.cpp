#include "bridge/support/Captions.h"
#include "platform/rendo/system/LocalizedStrings.h"
#include "tests/kit/KitTest.h"

namespace kivo::test {
namespace {

struct CaptionRow {
    rendo::String (*caption)(const rendo::String&);
    const char* key;
    const char* english;
};

// Every caption under its key, misspellings included, and its English text.
const CaptionRow kCaptionRows[] = {
    { &KIVO::kMenuCaptionAppAboutAppname, "KIVO.kMenuCaptionAppAboutAppname", "About <appName>" },
    { &KIVO::kMenuCaptionFileCloseAll, "KIVO.kMenuCaptionFileCloseAll", "Close All" },
    { &KIVO::kMenuCaptionViewFullScreenEnter, "KIVO.kMenuCaptionViewFullScreenEnter", "Enter Full Screen" },
    { &KIVO::kMenuCaptionViewFullScreenExit, "KIVO.kMenuCaptionViewFullScreenExit", "Exit Full Screen" },
    { &KIVO::kMenuCaptionWindowBringAllToFront, "KIVO.kMenuCaptionWindowBringAllToFront",
      "Bring All to Front" },
    { &KIVO::kMenuCaptionWindowMenu, "KIVO.kMenuCaptionWindowMenu", "Window" },
    { &KIVO::kMenuCaptionWindowMinimize, "KIVO.kMenuCaptionWindowMinimize", "Minimize" },
    { &KIVO::kMenuCaptonWindowZoom, "KIVO.kMenuCaptonWindowZoom", "Zoom" },
    { &KIVO::kTimeFormatAMinute, "KIVO.kTimeFormatAMinute", "1 minute" },
    { &KIVO::kTimeFormatASecond, "KIVO.kTimeFormatASecond", "1 second" },
    { &KIVO::kTimeFormatHour, "KIVO.kTimeFormatHour", "an hour" },
    { &KIVO::kTimeFormatHours, "KIVO.kTimeFormatHours", "<x> hours" },
    { &KIVO::kTimeFormatLessThanASecond, "KIVO.kTimeFormatLessThanASecond", "less than a second" },
    { &KIVO::kTimeFormatMinutes, "KIVO.kTimeFormatMinutes", "<x> mins" },
    { &KIVO::kTimeFormatSeconds, "KIVO.kTimeFormatSeconds", "<x> seconds" },
    { &KIVO::kMenuCaptionClear, "KIVO.kMenuCaptionClear", "Clear Menu" },
    { &KIVO::kMenuCaptionOpenRecent, "KIVO.kMenuCaptionOpenRecent", "Open Recent" },
    { &KIVO::exceptionDialogTitle, "KIVO.exceptionDialogTitle",
      R"(<appName> has a problem. Please "Report" this error so can we investigate)" },
    { &KIVO::buttonCaptionQuitNow, "KIVO.buttonCaptionQuitNow", "Quit now" },
    { &KIVO::buttonCaptionReportError, "KIVO.buttonCaptionReportError", "Report Error" },
    { &KIVO::prefsResetConfirmTitle, "KIVO.prefsResetConfirmTitle",
      "Are you sure you want to reset <appName>'s preferences?" },
    { &KIVO::prefsResetExplaination, "KIVO.prefsResetExplaination",
      "Resetting the preferences may help with trouble shooting and shouldn't affect any documents. Please "
      "note that this operation cannot be undone." },
    { &KIVO::prefsReset, "KIVO.prefsReset", "Reset" },
    { &KIVO::kMenuCaptonWindowCenter, "KIVO.kMenuCaptonWindowCenter", "Center" },
    { &KIVO::kMenuCaptionAppNameHelp, "KIVO.kMenuCaptionAppNameHelp", "<appName/> Help" },
    { &KIVO::kDateCaptionAt, "KIVO.kDateCaptionAt", " at " },
    { &KIVO::kDialogCaptionSave, "KIVO.kDialogCaptionSave", "Save" },
    { &KIVO::kDialogCaptionAskToConfirmChangesUntitled, "KIVO.kDialogCaptionAskToConfirmChangesUntitled",
      "You can choose to save your changes, or delete this document immediately. You can't undo this "
      "action." },
    { &KIVO::kDialogCaptionAskToConfirmChangesUntitledTitle,
      "KIVO.kDialogCaptionAskToConfirmChangesUntitledTitle",
      R"(Do you wish to keep the document "<fileName/>"?)" },
    { &KIVO::kDialogCaptionCancel, "KIVO.kDialogCaptionCancel", "Cancel" },
    { &KIVO::kCaptionDelete, "KIVO.kCaptionDelete", "Delete" },
    { &KIVO::kDialogCaptionDontSave, "KIVO.kDialogCaptionDontSave", "Don't Save" },
    { &KIVO::kDialogCaptionDoYouWantToSaveChangesExplaination,
      "KIVO.kDialogCaptionDoYouWantToSaveChangesExplaination",
      R"(If you click "Don't Save" these changes will be lost. This operation can not be undone. Once they're gone, they're gone for good.)" },
    { &KIVO::kDialogCaptionDoYouWantToSaveChangesMessage, "KIVO.kDialogCaptionDoYouWantToSaveChangesMessage",
      R"(Do you want to save the changes made to the document "<fileName/>"?)" },
    { &KIVO::kIOExceptionDialogExplainationAppNeedsCodeSigning,
      "KIVO.kIOExceptionDialogExplainationAppNeedsCodeSigning",
      "This copy of <appName> needs code signing, please contact author." },
    { &KIVO::kIOExceptionDialogExplainationIncorrectFilePermissions,
      "KIVO.kIOExceptionDialogExplainationIncorrectFilePermissions",
      "The permissions on the file prevent <appName> from using it. Please contact the owner of the file or "
      "use "
      "a permissions repair tool to fix permissions problems." },
    { &KIVO::kIOExceptionDialogExplainationMacOSPrivacySecurity,
      "KIVO.kIOExceptionDialogExplainationMacOSPrivacySecurity",
      R"(macOS Security denied access to the file. In System Preferences → Privacy → Files and Folders, select the checkboxes under the "<appName>" heading.)" },
    { &KIVO::kIOExceptionDialogExplainationUnknownReasonErrNoNil,
      "KIVO.kIOExceptionDialogExplainationUnknownReasonErrNoNil",
      "Unknown reason, and trying to get more information came up with nothing (errno=nil)." },
    { &KIVO::kIOExceptionDialogExplainationUnknownReasonUnkownCode,
      "KIVO.kIOExceptionDialogExplainationUnknownReasonUnkownCode", "Unknown errno: <errorCode>," },
};

class CaptionsTest : public KitTest {
protected:
    ~CaptionsTest() override { rendo::setResourcesFolder(m_resources); }

    // Resources with a Localizable.strings table for `language` that holds `entries`.
    void useTable(const char* language, const std::string& entries) {
        auto resources = folder() / "Resources";
        std::filesystem::create_directories(resources / (std::string(language) + ".lproj"));
        std::ofstream(resources / (std::string(language) + ".lproj") / "Localizable.strings") << entries;
        rendo::setResourcesFolder(resources);
    }

private:
    std::filesystem::path m_resources { rendo::resourcesFolder() };
};

TEST_F(CaptionsTest, EveryCaptionAnswersItsEnglishTextWithoutATranslation) {
    rendo::setResourcesFolder(folder());
    EXPECT_EQ(std::size(kCaptionRows), 39u);
    for (const CaptionRow& row : kCaptionRows)
        EXPECT_EQ(row.caption("").str(), row.english) << row.key;
}

TEST_F(CaptionsTest, EveryCaptionIsLookedUpUnderItsOwnKey) {
    // Each caption translated as "de:" and its key.
    std::string entries;
    for (const CaptionRow& row : kCaptionRows)
        entries += std::string("\"") + row.key + "\" = \"de:" + row.key + "\";\n";
    useTable("de", entries);
    for (const CaptionRow& row : kCaptionRows) {
        EXPECT_EQ(row.caption("de").str(), std::string("de:") + row.key);
        EXPECT_EQ(row.caption("fr").str(), row.english) << "no French table: " << row.key;
    }
}

TEST_F(CaptionsTest, ATranslationUnderTheCorrectlySpelledKeyIsNotFound) {
    useTable("nl", "\"KIVO.kMenuCaptionWindowZoom\" = \"Zoomen\";\n");
    EXPECT_EQ(KIVO::kMenuCaptonWindowZoom("nl"), "Zoom");
}

} // namespace
} // namespace kivo::test
