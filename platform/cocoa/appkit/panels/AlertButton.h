#pragma once

// The button objects an NSAlert hands out (addButtonWithTitle:, suppressionButton): what the
// caller may set on them before the alert shows, and the suppression check box's state after.

#include "platform/objc/Types.h"

#include <string>

namespace cocoa::appkit {

// A new button (+1) with `title` and `tag`.
id makeAlertButton(const std::string& title, NSInteger tag);

std::string alertButtonTitle(id button);
// "\r" makes the button the one Return presses, "\033" the one Escape presses; any other key
// presses it with the modifier mask's keys held.
std::string alertButtonKeyEquivalent(id button);
NSUInteger alertButtonModifierMask(id button);
bool alertButtonIsDestructive(id button);
bool alertButtonIsHidden(id button);
bool alertButtonIsOn(id button);
void setAlertButtonState(id button, bool on);

} // namespace cocoa::appkit
