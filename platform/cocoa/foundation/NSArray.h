#pragma once

// NSArray and NSMutableArray are runtime classes (NSArray.cpp); these helpers build one from C++.

#include "platform/objc/Runtime.h"

#include <initializer_list>
#include <vector>

namespace cocoa {

// An autoreleased NSArray holding (and retaining) `objects`; raises NSInvalidArgumentException for
// a nil element.
id makeNSArray(const std::vector<id>& objects);
id makeNSArray(std::initializer_list<id> objects);

} // namespace cocoa
