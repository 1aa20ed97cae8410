#pragma once

// The title bar's standard buttons (WindowButton.cpp).

#include "platform/cocoa/foundation/NSGeometry.h"

namespace cocoa::appkit {

inline constexpr double kWindowButtonSize = 12;
inline constexpr double kWindowButtonSpacing = 20;
inline constexpr double kWindowButtonInset = 8;
inline constexpr double kDocumentIconSize = 16;
// The right edge of the zoom button, the last of the three.
inline constexpr double kWindowButtonsRight =
    kWindowButtonInset + 2 * kWindowButtonSpacing + kWindowButtonSize;

// A new button of that kind (NSWindowCloseButton, ...), owned by the caller.
id makeWindowButton(NSInteger kind, NSRect frame);
// The pointer is over the group of buttons: they show their symbols.
void setWindowButtonHovered(id button, bool hovered);

} // namespace cocoa::appkit
