#pragma once

// NSDictionary and NSMutableDictionary are runtime classes (NSDictionary.cpp); this helper builds one
// from C++.

#include "platform/objc/Runtime.h"

#include <initializer_list>
#include <utility>

namespace cocoa {

// An autoreleased NSDictionary of (key, value) pairs; keys are copied, values retained. Raises
// NSInvalidArgumentException for a nil key or value.
id makeNSDictionary(std::initializer_list<std::pair<id, id>> entries);

} // namespace cocoa
