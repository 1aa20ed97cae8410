#pragma once

// AppKit class accessors: each looks its class up on the first call and keeps the answer for the
// process, 0 included.

#include "platform/objc/ObjC.h"

namespace AppKit {

Class NSAnimationContextClass();

} // namespace AppKit
