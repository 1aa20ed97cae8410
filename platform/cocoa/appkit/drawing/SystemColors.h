#pragma once

// AppKit's semantic colours (labelColor, controlAccentColor, alternatingContentBackgroundColors, ...)
// resolved when their components are read. The appearance decides light or dark: the drawing view's
// or the application's (NSAppearance's currentAppearance), else the desktop's palette (dark when the
// window text is lighter than the window). Where the palette has a counterpart for the colour and
// its darkness matches the appearance, the palette's colour answers, so the kit matches the desktop;
// otherwise a macOS-like value for the appearance does.

#include "platform/cocoa/appkit/drawing/ColorValue.h"

#include <QPalette>

#include <optional>
#include <span>
#include <string_view>

namespace cocoa::drawing {

struct SystemColorName {
    const char* name;
    // The macOS version that introduced the class method; {0, 0} for one every version has.
    int major;
    int minor;
};

// Every semantic colour NSColor answers as a class method.
std::span<const SystemColorName> systemColorNames();

// The two colours of alternatingContentBackgroundColors (and controlAlternatingRowBackgroundColors).
inline constexpr const char* kAlternateRowName = "alternatingContentBackgroundColors.1";
inline constexpr const char* kRowName = "alternatingContentBackgroundColors.0";

// The colour of a semantic name in a light or a dark appearance; nullopt for a name that is no
// semantic colour.
std::optional<Rgba> systemColorFor(std::string_view name, bool dark);
bool isSystemColorName(std::string_view name);

// `ink` laid over the appearance's window and moved, in its own hue, until it stands out by `ratio`
// from a ground a shade off that window, where it may lie on a box or a material: the colour of a
// boundary or a focus ring a person must see.
QColor standingOutFromWindow(const Rgba& ink, bool dark, double ratio);

bool isDarkAppearanceNow();
// Dark when the palette's window text is lighter than its window.
bool isPaletteDark(const QPalette& palette);

} // namespace cocoa::drawing
