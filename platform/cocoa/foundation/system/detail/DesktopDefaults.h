#pragma once

// The global domain's values that come from the desktop rather than from a file, made once per
// process: AppleLanguages and AppleLocale from the locale, AppleInterfaceStyle "Dark" while the
// desktop prefers a dark colour scheme (absent otherwise, as on macOS; the portal's answer arrives
// after the launch, so the key can appear later), and the system settings
// the system reads with their macOS defaults: NSTableViewDefaultSizeMode 2 (medium),
// AppleReduceDesktopTinting NO, NSCloseAlwaysConfirmsChanges NO. NSQuitAlwaysKeepsWindows is left
// absent, as macOS leaves it until the user changes the setting.

#include "platform/objc/Types.h"

namespace cocoa::detail {

// An immutable NSDictionary that lives for the whole process (one of two, by the scheme).
id desktopDefaults();

} // namespace cocoa::detail
