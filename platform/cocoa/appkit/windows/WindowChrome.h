#pragma once

// The window's own title bar: its height for a style, and the rectangles that follow from it. The
// title bar is drawn by the window itself, in the macOS arrangement, since windows have no frame
// of the window manager's.

#include "platform/cocoa/foundation/NSGeometry.h"

namespace cocoa {

inline constexpr double kTitlebarHeight = 28;
inline constexpr double kUtilityTitlebarHeight = 22;
// A toolbar shares the title bar's strip, as a unified toolbar does.
inline constexpr double kUnifiedToolbarHeight = 52;

// 0 for a window without a title bar and in full screen.
double titlebarHeight(NSUInteger styleMask, bool hasToolbar);

// `chrome` is the height of the title bar and what lies under it (toolbar, menu bar).

// The content rectangle of a frame and the reverse; a full-size content view takes the whole frame.
NSRect contentRectForFrame(NSRect frame, NSUInteger styleMask, double chrome);
NSRect frameRectForContent(NSRect content, NSUInteger styleMask, double chrome);

// The part of a frame of that size that the chrome leaves free, in window coordinates, whether or
// not the content view reaches under it.
NSRect contentLayoutRect(NSSize frameSize, double chrome);

} // namespace cocoa
