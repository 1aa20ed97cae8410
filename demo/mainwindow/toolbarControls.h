#pragma once

// The controls of the main window's toolbar that work apart from the window: the theme popup, which
// switches its own window among the system's named appearances and tells the application, and the
// view switch's tooltips and images. Main thread only.

#include "platform/objc/ObjC.h"
#include "platform/rendo/ui/controls/PopupMenu.h"
#include "platform/rendo/ui/controls/SegmentedButton.h"

namespace demo {

// The identifier of the native search toolbar item from macOS 11 on.
inline constexpr const char* kSearchToolbarItemIdentifier = "com.kivo.demo.toolbar.search";

// Tags rows 2 to 5 with their appearance names and gives the popup a textured bezel, disabled
// meanwhile so that no change it causes switches the appearance.
void themeSelectorOpen(rendo::PopupMenu& menu);
// Gives the popup's window the chosen appearance (rows 0 and 1: the system's), redraws it and sends
// "app.appearanceChanged" with the popup as value and sender. An appearance the system does not know
// is reported and the window follows the system's. Nothing while no row is chosen or the popup is
// disabled.
void themeSelectorChange(const rendo::Ref<rendo::PopupMenu>& menu);

// The segment loses its title and shows the tooltip and the image (set on the native control).
void setImageSegment(rendo::SegmentedButton& button, std::int64_t index, const char* tooltip, id image);
// Segments 0 to 3 lose their titles and get their tooltips and images.
void viewSwitchOpen(rendo::SegmentedButton& button);
// Two 6 × 6 squares side by side in 14 × 10, a template image (autoreleased): the compare segment's
// image where the system has no symbols.
id drawnCompareImage();

} // namespace demo
