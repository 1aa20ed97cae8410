#pragma once

// The order of a key view loop: the views a person reaches with Tab, in the order they read the
// window. Main thread only.

#include "platform/objc/Types.h"

#include <vector>

namespace cocoa {

// The views under `view` (itself included) that accept the first responder, in reading order: a
// view before the views inside it; siblings in bands from the top where no sibling straddles two
// bands, else in columns from the left, each band or column read the same way. Only siblings that
// hold such views count. Hidden views and what lies inside them are left out; a scroll view's
// document is inside it like any subview.
std::vector<id> keyViewsInReadingOrder(id view);
// The window's key views: its content's in reading order, then its title bar's (the views of its
// toolbar's items), so that the loop goes through the toolbar and closes there, both ways, while Tab
// from nowhere still starts in the content.
std::vector<id> keyViewsOfWindow(id window);

} // namespace cocoa
