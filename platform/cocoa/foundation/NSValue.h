#pragma once

// NSValue is a runtime class (NSValue.cpp) that boxes a structure; these helpers box from C++.

#include "platform/cocoa/foundation/NSGeometry.h"

namespace cocoa {

// Autoreleased NSValues, as `valueWithRect:` and its kin make them.
id makeNSValue(NSRect rect);
id makeNSValue(NSPoint point);
id makeNSValue(NSSize size);
id makeNSValue(NSRange range);
id makeNSValue(NSEdgeInsets insets);

} // namespace cocoa
