#include "demo/windows/templateStrings.h"

#include "platform/rendo/system/LocalizedStrings.h"

namespace templateStrings {

namespace {

rendo::String caption(const char* name, const char* english, const rendo::String& language) {
    return rendo::System::GetLocalizedString(rendo::String("templateStrings.") + name, english, language);
}

} // namespace

rendo::String kFileNew(const rendo::String& language) {
    return caption("kFileNew", "New", language);
}

rendo::String kFileOpen(const rendo::String& language) {
    return caption("kFileOpen", "Open...", language);
}

rendo::String kFileClose(const rendo::String& language) {
    return caption("kFileClose", "Close", language);
}

rendo::String kFileSave(const rendo::String& language) {
    return caption("kFileSave", "Save...", language);
}

rendo::String kFileDuplicate(const rendo::String& language) {
    return caption("kFileDuplicate", "Duplicate", language);
}

rendo::String kFileSaveAs(const rendo::String& language) {
    return caption("kFileSaveAs", "Save As...", language);
}

rendo::String kShowInFinder(const rendo::String& language) {
    return caption("kShowInFinder", "Show In Finder", language);
}

rendo::String kEditPasteAndMatchStyle(const rendo::String& language) {
    return caption("kEditPasteAndMatchStyle", "Paste and Match Style", language);
}

rendo::String kEditSelectAll(const rendo::String& language) {
    return caption("kEditSelectAll", "Select &All", language);
}

rendo::String kEditPreferences(const rendo::String& language) {
    return caption("kEditPreferences", "Preferences", language);
}

rendo::String kPrefsUIDrawPinstripesLabel(const rendo::String& language) {
    return caption("kPrefsUIDrawPinstripesLabel", "Draw Pinstripes in window background", language);
}

rendo::String kPrefsUIDrawPinstripesHelptag(const rendo::String& language) {
    return caption("kPrefsUIDrawPinstripesHelptag",
                   "Adds the classic Mac OS X Pinstripes to window backgrounds", language);
}

rendo::String kPrefsUIDisableAnimationLabel(const rendo::String& language) {
    return caption("kPrefsUIDisableAnimationLabel", "Disable animation for <appName/>", language);
}

rendo::String kPrefsUIDisableAnimationHelpTag(const rendo::String& language) {
    return caption(
        "kPrefsUIDisableAnimationHelpTag",
        "Animation is disabled in the System Preferences, Accessibility -> Display -> Reduce motion.",
        language);
}

rendo::String kPrefsUIUseFullColorIconsLabel(const rendo::String& language) {
    return caption("kPrefsUIUseFullColorIconsLabel", "Use full color icons", language);
}

rendo::String kPrefsUIUseFullColorIconsHelpTag(const rendo::String& language) {
    return caption("kPrefsUIUseFullColorIconsHelpTag",
                   "Uses Full Color Icons on certain Mac OS versions for the toolbar and sidebar", language);
}

rendo::String kPrefsUIDisableWallpaperTintingLabel(const rendo::String& language) {
    return caption("kPrefsUIDisableWallpaperTintingLabel", "Disable \"Wallpaper Tinting\" for active window",
                   language);
}

rendo::String kPrefsUIDisableWallpaperTintingHelpTag(const rendo::String& language) {
    return caption("kPrefsUIDisableWallpaperTintingHelpTag",
                   "Makes the active window opaque in macOS Big Sur, Catalina and Mojave when Wallpaper "
                   "Tinting is enabled in the System Preferences.",
                   language);
}

rendo::String kPrefsAutoQuitLabel(const rendo::String& language) {
    return caption("kPrefsAutoQuitLabel", "Auto Quit when closing last window", language);
}

rendo::String kPrefsAutoQuitHelpTag(const rendo::String& language) {
    return caption("kPrefsAutoQuitHelpTag", "Quits the application when closing the last window", language);
}

} // namespace templateStrings
