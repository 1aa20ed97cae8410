#include "bridge/support/Captions.h"

#include "platform/rendo/system/LocalizedStrings.h"

namespace KIVO {

namespace {

rendo::String caption(const char* name, const char* english, const rendo::String& languageCode) {
    return rendo::System::GetLocalizedString(rendo::String("KIVO.") + name, english, languageCode);
}

} // namespace

rendo::String kMenuCaptionAppAboutAppname(const rendo::String& languageCode) {
    return caption("kMenuCaptionAppAboutAppname", "About <appName>", languageCode);
}

rendo::String kMenuCaptionFileCloseAll(const rendo::String& languageCode) {
    return caption("kMenuCaptionFileCloseAll", "Close All", languageCode);
}

rendo::String kMenuCaptionViewFullScreenEnter(const rendo::String& languageCode) {
    return caption("kMenuCaptionViewFullScreenEnter", "Enter Full Screen", languageCode);
}

rendo::String kMenuCaptionViewFullScreenExit(const rendo::String& languageCode) {
    return caption("kMenuCaptionViewFullScreenExit", "Exit Full Screen", languageCode);
}

rendo::String kMenuCaptionWindowBringAllToFront(const rendo::String& languageCode) {
    return caption("kMenuCaptionWindowBringAllToFront", "Bring All to Front", languageCode);
}

rendo::String kMenuCaptionWindowMenu(const rendo::String& languageCode) {
    return caption("kMenuCaptionWindowMenu", "Window", languageCode);
}

rendo::String kMenuCaptionWindowMinimize(const rendo::String& languageCode) {
    return caption("kMenuCaptionWindowMinimize", "Minimize", languageCode);
}

rendo::String kMenuCaptonWindowZoom(const rendo::String& languageCode) {
    return caption("kMenuCaptonWindowZoom", "Zoom", languageCode);
}

rendo::String kMenuCaptonWindowCenter(const rendo::String& languageCode) {
    return caption("kMenuCaptonWindowCenter", "Center", languageCode);
}

rendo::String kMenuCaptionAppNameHelp(const rendo::String& languageCode) {
    return caption("kMenuCaptionAppNameHelp", "<appName/> Help", languageCode);
}

rendo::String kMenuCaptionOpenRecent(const rendo::String& languageCode) {
    return caption("kMenuCaptionOpenRecent", "Open Recent", languageCode);
}

rendo::String kMenuCaptionClear(const rendo::String& languageCode) {
    return caption("kMenuCaptionClear", "Clear Menu", languageCode);
}

rendo::String kTimeFormatAMinute(const rendo::String& languageCode) {
    return caption("kTimeFormatAMinute", "1 minute", languageCode);
}

rendo::String kTimeFormatASecond(const rendo::String& languageCode) {
    return caption("kTimeFormatASecond", "1 second", languageCode);
}

rendo::String kTimeFormatHour(const rendo::String& languageCode) {
    return caption("kTimeFormatHour", "an hour", languageCode);
}

rendo::String kTimeFormatHours(const rendo::String& languageCode) {
    return caption("kTimeFormatHours", "<x> hours", languageCode);
}

rendo::String kTimeFormatLessThanASecond(const rendo::String& languageCode) {
    return caption("kTimeFormatLessThanASecond", "less than a second", languageCode);
}

rendo::String kTimeFormatMinutes(const rendo::String& languageCode) {
    return caption("kTimeFormatMinutes", "<x> mins", languageCode);
}

rendo::String kTimeFormatSeconds(const rendo::String& languageCode) {
    return caption("kTimeFormatSeconds", "<x> seconds", languageCode);
}

rendo::String kDateCaptionAt(const rendo::String& languageCode) {
    return caption("kDateCaptionAt", " at ", languageCode);
}

rendo::String kIOExceptionDialogExplainationIncorrectFilePermissions(const rendo::String& languageCode) {
    return caption("kIOExceptionDialogExplainationIncorrectFilePermissions",
                   "The permissions on the file prevent <appName> from using it. Please contact the owner of "
                   "the file or use a permissions repair tool to fix permissions problems.",
                   languageCode);
}

rendo::String exceptionDialogTitle(const rendo::String& languageCode) {
    return caption("exceptionDialogTitle",
                   R"(<appName> has a problem. Please "Report" this error so can we investigate)",
                   languageCode);
}

rendo::String buttonCaptionQuitNow(const rendo::String& languageCode) {
    return caption("buttonCaptionQuitNow", "Quit now", languageCode);
}

rendo::String buttonCaptionReportError(const rendo::String& languageCode) {
    return caption("buttonCaptionReportError", "Report Error", languageCode);
}

rendo::String prefsResetConfirmTitle(const rendo::String& languageCode) {
    return caption("prefsResetConfirmTitle", "Are you sure you want to reset <appName>'s preferences?",
                   languageCode);
}

rendo::String prefsResetExplaination(const rendo::String& languageCode) {
    return caption(
        "prefsResetExplaination",
        "Resetting the preferences may help with trouble shooting and shouldn't affect any documents. "
        "Please note that this operation cannot be undone.",
        languageCode);
}

rendo::String prefsReset(const rendo::String& languageCode) {
    return caption("prefsReset", "Reset", languageCode);
}

rendo::String kDialogCaptionSave(const rendo::String& languageCode) {
    return caption("kDialogCaptionSave", "Save", languageCode);
}

rendo::String kDialogCaptionAskToConfirmChangesUntitled(const rendo::String& languageCode) {
    return caption("kDialogCaptionAskToConfirmChangesUntitled",
                   "You can choose to save your changes, or delete this document immediately. You can't undo "
                   "this action.",
                   languageCode);
}

rendo::String kDialogCaptionAskToConfirmChangesUntitledTitle(const rendo::String& languageCode) {
    return caption("kDialogCaptionAskToConfirmChangesUntitledTitle",
                   R"(Do you wish to keep the document "<fileName/>"?)", languageCode);
}

rendo::String kDialogCaptionCancel(const rendo::String& languageCode) {
    return caption("kDialogCaptionCancel", "Cancel", languageCode);
}

rendo::String kCaptionDelete(const rendo::String& languageCode) {
    return caption("kCaptionDelete", "Delete", languageCode);
}

rendo::String kDialogCaptionDontSave(const rendo::String& languageCode) {
    return caption("kDialogCaptionDontSave", "Don't Save", languageCode);
}

rendo::String kDialogCaptionDoYouWantToSaveChangesExplaination(const rendo::String& languageCode) {
    return caption(
        "kDialogCaptionDoYouWantToSaveChangesExplaination",
        R"(If you click "Don't Save" these changes will be lost. This operation can not be undone. )"
        "Once they're gone, they're gone for good.",
        languageCode);
}

rendo::String kDialogCaptionDoYouWantToSaveChangesMessage(const rendo::String& languageCode) {
    return caption("kDialogCaptionDoYouWantToSaveChangesMessage",
                   R"(Do you want to save the changes made to the document "<fileName/>"?)", languageCode);
}

rendo::String kIOExceptionDialogExplainationAppNeedsCodeSigning(const rendo::String& languageCode) {
    return caption("kIOExceptionDialogExplainationAppNeedsCodeSigning",
                   "This copy of <appName> needs code signing, please contact author.", languageCode);
}

rendo::String kIOExceptionDialogExplainationMacOSPrivacySecurity(const rendo::String& languageCode) {
    return caption("kIOExceptionDialogExplainationMacOSPrivacySecurity",
                   R"(macOS Security denied access to the file. In System Preferences → Privacy → Files and )"
                   R"(Folders, select the checkboxes under the "<appName>" heading.)",
                   languageCode);
}

rendo::String kIOExceptionDialogExplainationUnknownReasonErrNoNil(const rendo::String& languageCode) {
    return caption("kIOExceptionDialogExplainationUnknownReasonErrNoNil",
                   "Unknown reason, and trying to get more information came up with nothing (errno=nil).",
                   languageCode);
}

rendo::String kIOExceptionDialogExplainationUnknownReasonUnkownCode(const rendo::String& languageCode) {
    return caption("kIOExceptionDialogExplainationUnknownReasonUnkownCode", "Unknown errno: <errorCode>,",
                   languageCode);
}

} // namespace KIVO
