#pragma once

// Menus that pop up inside a window: a framework menu shown as AppKit's pop-up menu at a point of a
// control, the choice mapped back to the framework's item, and two helpers of the framework's pop-up
// button (a row chosen by its tag, an AppKit image on a row). Main thread.

#include "platform/objc/Types.h"
#include "platform/rendo/core/Variant.h"
#include "platform/rendo/menus/MenuItem.h"
#include "platform/rendo/ui/RectControl.h"
#include "platform/rendo/ui/controls/PopupMenu.h"

namespace KIVO {

// Shows the menu's children modally at (x, y) of the control (points from its top left), with the
// child `itemIndex` under the point (a negative index: none), and answers the child chosen (from a
// submenu, the leaf chosen), or Nil when the menu was dismissed. An empty menu shows nothing and
// answers Nil. The index must be negative or that of a child.
rendo::Ref<rendo::MenuItem> popUpWithinView(const rendo::Ref<rendo::MenuItem>& menu, double x, double y,
                                            const rendo::Ref<rendo::RectControl>& control,
                                            std::int64_t itemIndex);
// The child whose native item AppKit's menu of the children highlighted last, followed down into
// submenus; Nil when none matches. The menu must have a child.
rendo::Ref<rendo::MenuItem> popUpUsingThemeMenuItemFinder(const rendo::Ref<rendo::MenuItem>& menu);

// Chooses the first row whose tag equals `value`; no such row leaves the choice as it was.
void selectViaTag(const rendo::Ref<rendo::PopupMenu>& popup, const rendo::Variant& value);
// Shows the AppKit image on the row, through the native button's item; a row the button has no item
// for is ignored.
void setRowNSImage(const rendo::Ref<rendo::PopupMenu>& popup, std::int64_t row, id image);

} // namespace KIVO
