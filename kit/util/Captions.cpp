#include "kit/util/Captions.h"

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

} // namespace KIVO
