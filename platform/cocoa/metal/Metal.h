#pragma once

// Metal's device, as far as the application asks for it: an object of the runtime class "MTLDevice"
// whose `name` is the graphics processor's name. There is one device per process, and none (nil) on
// a machine where no graphics processor can be named.

#include "platform/cocoa/coregraphics/CGBase.h"

#include <optional>
#include <string>

// The device, retained for the caller; nil when there is none.
id MTLCreateSystemDefaultDevice();
// The device driving the display, retained for the caller; nil for a display no screen has, or when
// there is no device.
id CGDirectDisplayCopyCurrentMetalDevice(CGDirectDisplayID display);

namespace cocoa {

// Tests: the device is one of this name (none for an empty name); nullopt returns to the machine's.
void setMetalDeviceForTesting(std::optional<std::string> name);

} // namespace cocoa
