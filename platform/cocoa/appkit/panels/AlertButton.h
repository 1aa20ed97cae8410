#pragma once

// The button objects an NSAlert hands out (addButtonWithTitle:, suppressionButton): what the
// caller may set on them before the alert shows, and the suppression check box's state after.

#include "platform/objc/Types.h"

#include <string>

namespace cocoa::appkit {

// A new button (+1) with `title` and `tag`.
id makeAlertButton(const std::string& title, NSInteger tag);

std::string alertButtonTitle(id button);
// "\033" makes the button the one Escape presses.
std::string alertButtonKeyEquivalent(id button);
bool alertButtonIsDestructive(id button);
bool alertButtonIsHidden(id button);
bool alertButtonIsOn(id button);
void setAlertButtonState(id button, bool on);

} // namespace cocoa::appkit
