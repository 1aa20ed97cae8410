#pragma once

// What NSToolbar asks of its items without a message send.

#include "platform/objc/Types.h"

#include <string>

namespace cocoa::appkit {

// Whether the identifier names one of AppKit's standard items (spaces, separator, sidebar toggle).
bool isStandardToolbarIdentifier(const std::string& identifier);
// A new autoreleased item for a standard identifier, nil for any other.
id makeStandardToolbarItem(id identifier);
// Records the toolbar the item is in (nil once it leaves); the item does not retain it.
void setToolbarOfItem(id item, id toolbar);
// Sends the item's action to its target (nil: along the responder chain), as a click does. NO when
// the item is disabled, has no action, or nobody took it.
bool performToolbarItemAction(id item);
// Rebuilds the toolbar's buttons after one of its items changed what it shows.
void refreshToolbar(id toolbar);

} // namespace cocoa::appkit
