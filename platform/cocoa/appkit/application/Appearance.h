#pragma once

// Light and dark appearance: the four NSAppearance objects and where a view's appearance comes
// from when nothing sets one, the desktop's palette.

#include "platform/objc/Types.h"

#include <string_view>

namespace cocoa::appkit {

// The shared NSAppearance of that name; nil for a name AppKit does not know.
id appearanceNamed(std::string_view name);
// The application's appearance when one is set; otherwise Aqua, or DarkAqua when the palette's
// window text is lighter than its window background.
id applicationAppearance();
bool isDarkAppearance(id appearance);

// Every view of every window hears viewDidChangeEffectiveAppearance and redraws.
void broadcastAppearanceChange();

} // namespace cocoa::appkit
