#pragma once

// The icons of the main window's sidebar rows. Each page has an icon in three looks: full colour
// (the user chose full-colour icons), a symbol (macOS 11 and later, full colour off) or a monochrome
// template image (before macOS 11, full colour off). In the symbol look every row is also marked to
// draw its template icon in the accent colour, as the system's own sidebars do; the marking stays
// for the life of the list. An image source that finds nothing (an application that is not
// installed, a missing file or resource) leaves the row without an icon. Main thread only.

#include "kit/lists/VqSourceList.h"
#include "platform/objc/ObjC.h"

#include <cstdint>

namespace demo {

enum class SidebarIconLook { fullColour, symbol, templateImage };

SidebarIconLook sidebarIconLook(bool fullColourChoice, bool bigSur);

// Two wide-open eyes, 32 × 32: white ovals outlined in black with black pupils (autoreleased).
id drawnEyesIcon();

// One pass over the list: the accent marking where it applies, then the icon of every item row
// whose tag is a page in the table. Headers and other rows are left alone. Yields once per row.
void updateSidebarIcons(const rendo::Ref<VqSourceList>& list);

} // namespace demo
