#pragma once

// The framework's standard window command: the File menu item named FileClose closes the front
// window (palettes in front of it passed over), as its close button does, when nothing else answers
// it; it is enabled (AutoEnabled) while that window has a close button.

#include "platform/rendo/core/String.h"

namespace rendo::StandardWindowCommands {

bool canPerform(const String& itemName);
// Answers whether the command was carried out.
bool perform(const String& itemName);

} // namespace rendo::StandardWindowCommands
