#pragma once

// The application's own user-visible captions (those of the File and Edit menus and of the preference
// check boxes): each is looked up under "templateStrings." and its name in the application's
// localisations for the language given ("" for the user's), and falls back to its English text.
// "<appName/>" is left for the caller to replace; "&" marks a menu mnemonic and stays.

#include "platform/rendo/core/String.h"

namespace templateStrings {

// The main menu bar.
rendo::String kFileNew(const rendo::String& language = "");
rendo::String kFileOpen(const rendo::String& language = "");
rendo::String kFileClose(const rendo::String& language = "");
rendo::String kFileSave(const rendo::String& language = "");
rendo::String kFileDuplicate(const rendo::String& language = "");
rendo::String kFileSaveAs(const rendo::String& language = "");
rendo::String kShowInFinder(const rendo::String& language = "");
rendo::String kEditPasteAndMatchStyle(const rendo::String& language = "");
rendo::String kEditSelectAll(const rendo::String& language = "");
rendo::String kEditPreferences(const rendo::String& language = "");

// The preferences window.
rendo::String kPrefsUIDrawPinstripesLabel(const rendo::String& language = "");
rendo::String kPrefsUIDrawPinstripesHelptag(const rendo::String& language = "");
rendo::String kPrefsUIDisableAnimationLabel(const rendo::String& language = "");
rendo::String kPrefsUIDisableAnimationHelpTag(const rendo::String& language = "");
rendo::String kPrefsUIUseFullColorIconsLabel(const rendo::String& language = "");
rendo::String kPrefsUIUseFullColorIconsHelpTag(const rendo::String& language = "");
rendo::String kPrefsUIDisableWallpaperTintingLabel(const rendo::String& language = "");
rendo::String kPrefsUIDisableWallpaperTintingHelpTag(const rendo::String& language = "");
rendo::String kPrefsAutoQuitLabel(const rendo::String& language = "");
rendo::String kPrefsAutoQuitHelpTag(const rendo::String& language = "");

} // namespace templateStrings
