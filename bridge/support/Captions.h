#pragma once

// The kit's user-visible texts: each is looked up under "KIVO." and its own name in the application's
// localisations for the language given ("" for the user's), and falls back to its English text.
// Placeholders ("<appName>", "<appName/>") are left for the caller to replace. The keys keep the
// names' historical misspellings ("Capton", "Explaination"): translations are filed under them.

#include "platform/rendo/core/String.h"

namespace KIVO {

// Menus.
rendo::String kMenuCaptionAppAboutAppname(const rendo::String& languageCode = "");
rendo::String kMenuCaptionFileCloseAll(const rendo::String& languageCode = "");
rendo::String kMenuCaptionViewFullScreenEnter(const rendo::String& languageCode = "");
rendo::String kMenuCaptionViewFullScreenExit(const rendo::String& languageCode = "");
rendo::String kMenuCaptionWindowBringAllToFront(const rendo::String& languageCode = "");
rendo::String kMenuCaptionWindowMenu(const rendo::String& languageCode = "");
rendo::String kMenuCaptionWindowMinimize(const rendo::String& languageCode = "");
rendo::String kMenuCaptonWindowZoom(const rendo::String& languageCode = "");
rendo::String kMenuCaptonWindowCenter(const rendo::String& languageCode = "");
rendo::String kMenuCaptionAppNameHelp(const rendo::String& languageCode = "");
rendo::String kMenuCaptionOpenRecent(const rendo::String& languageCode = "");
rendo::String kMenuCaptionClear(const rendo::String& languageCode = "");

// Durations in words; "<x>" is the count.
rendo::String kTimeFormatAMinute(const rendo::String& languageCode = "");
rendo::String kTimeFormatASecond(const rendo::String& languageCode = "");
rendo::String kTimeFormatHour(const rendo::String& languageCode = "");
rendo::String kTimeFormatHours(const rendo::String& languageCode = "");
rendo::String kTimeFormatLessThanASecond(const rendo::String& languageCode = "");
rendo::String kTimeFormatMinutes(const rendo::String& languageCode = "");
rendo::String kTimeFormatSeconds(const rendo::String& languageCode = "");
// Between a date and its time, blanks included.
rendo::String kDateCaptionAt(const rendo::String& languageCode = "");

// The explanation of a file operation the permissions refused.
rendo::String kIOExceptionDialogExplainationIncorrectFilePermissions(const rendo::String& languageCode = "");

// The error report's dialog: its message ("<appName>", "<vendorName>") and two of its buttons.
rendo::String exceptionDialogTitle(const rendo::String& languageCode = "");
rendo::String buttonCaptionQuitNow(const rendo::String& languageCode = "");
rendo::String buttonCaptionReportError(const rendo::String& languageCode = "");

// The preference reset at launch.
rendo::String prefsResetConfirmTitle(const rendo::String& languageCode = "");
rendo::String prefsResetExplaination(const rendo::String& languageCode = "");
rendo::String prefsReset(const rendo::String& languageCode = "");

// The question a document window asks before it closes with changes; "<fileName/>" is its title.
rendo::String kDialogCaptionSave(const rendo::String& languageCode = "");
rendo::String kDialogCaptionAskToConfirmChangesUntitled(const rendo::String& languageCode = "");
rendo::String kDialogCaptionAskToConfirmChangesUntitledTitle(const rendo::String& languageCode = "");
rendo::String kDialogCaptionCancel(const rendo::String& languageCode = "");
rendo::String kCaptionDelete(const rendo::String& languageCode = "");
rendo::String kDialogCaptionDontSave(const rendo::String& languageCode = "");
rendo::String kDialogCaptionDoYouWantToSaveChangesExplaination(const rendo::String& languageCode = "");
rendo::String kDialogCaptionDoYouWantToSaveChangesMessage(const rendo::String& languageCode = "");

// Explanations of a failed file operation; "<errorCode>" is the error number.
rendo::String kIOExceptionDialogExplainationAppNeedsCodeSigning(const rendo::String& languageCode = "");
rendo::String kIOExceptionDialogExplainationMacOSPrivacySecurity(const rendo::String& languageCode = "");
rendo::String kIOExceptionDialogExplainationUnknownReasonErrNoNil(const rendo::String& languageCode = "");
rendo::String kIOExceptionDialogExplainationUnknownReasonUnkownCode(const rendo::String& languageCode = "");

} // namespace KIVO
