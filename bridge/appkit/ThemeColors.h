#pragma once

// The system's semantic colours, read once per appearance and kept as framework colours, because
// a paint handler needs several of them on every paint and each read costs a send and a colour-space
// conversion. Painters test `needsUpdating` and call `updateColors` when it is set; appearance
// changes set it. Every colour is opaque black until the first `updateColors`.
//
// Main thread only: the setters are application and window events, the readers paint handlers.

#include "platform/rendo/core/Color.h"

namespace macOSThemeColors {

extern bool needsUpdating;
extern rendo::Color listSelectedBackgroundColor;
extern rendo::Color listSelectedTextColor;
extern rendo::Color listRowBackgroundColor;
extern rendo::Color listRowAltBackgroundColor;
extern rendo::Color listSelectedInactiveBackgroundColor;
extern rendo::Color systemRedColor;
extern rendo::Color findHighlightColor;
extern rendo::Color systemGreenColor;
extern rendo::Color controlBackgroundColor;
extern rendo::Color labelColor;
extern rendo::Color systemIndigoColor;
extern rendo::Color controlAccentColor;
extern rendo::Color gridColor;
extern rendo::Color linkColor;
extern rendo::Color labelSecondaryColor;
extern rendo::Color controlColor;
extern rendo::Color systemPinkColor;
// Each channel of labelColor inverted, never below 1: white inverts to (1, 1, 1).
extern rendo::Color labelInvertedColor;
// True when the framework's text colour has a red channel above 50 (light text, dark appearance).
extern bool isDark;
extern rendo::Color textBackgroundColor;
extern rendo::Color systemBlueColor;
extern rendo::Color labelTertiaryColor;
extern rendo::Color disabledControlTextColor;

// Re-reads every colour in a fixed order, newer selectors replaced by the older colour of the same
// role where NSColor does not answer them, then clears `needsUpdating`. A failing step leaves the
// earlier colours new, the later ones old and the flag set, and reaches the caller.
void updateColors();

} // namespace macOSThemeColors
