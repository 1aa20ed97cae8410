#pragma once

// NSNull is a runtime class (NSNull.cpp) with one instance, which stands for "nothing" where
// collections cannot hold nil.

#include "platform/objc/Types.h"

namespace cocoa {

// The NSNull singleton, `[NSNull null]`.
id nsNull();

} // namespace cocoa
