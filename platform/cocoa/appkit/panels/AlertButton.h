#pragma once

// The buttons an NSAlert hands out (addButtonWithTitle:, suppressionButton) are NSButtons: what the
// caller sets on them before the alert shows is read here, and the suppression check box's state is
// written back after. setHasDestructiveAction: answers from macOS 11 on, as NSButton's does.

#include "platform/objc/Types.h"

#include <string>

namespace cocoa::appkit {

// A new NSButton (+1) with `title` and `tag`.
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
