#pragma once

// The Metal device's name.

#include "platform/objc/ObjC.h"
#include "platform/rendo/core/String.h"

namespace Metal {

// The device's "name"; "" for a nil device.
rendo::String MTLDevice_name(id device);

} // namespace Metal
