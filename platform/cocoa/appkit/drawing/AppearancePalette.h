#pragma once

// The Qt palette of a light or dark appearance, for the Qt widgets inside a window or view that has
// an appearance of its own (standard controls, text views): the desktop's palette when its darkness
// matches, so such widgets look like the rest of the desktop, else one made of the appearance's
// semantic colours, the same values AppKit's dynamic colours answer there.

#include <QPalette>

namespace cocoa::drawing {

QPalette appearancePalette(bool dark);
// The palette of a menu in a light or dark appearance: the appearance's, its highlighted row's text
// readable on the highlight.
QPalette menuPalette(bool dark);

} // namespace cocoa::drawing
