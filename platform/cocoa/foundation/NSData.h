#pragma once

// NSData and NSMutableData are runtime classes (NSData.cpp); this helper builds one from C++.

#include "platform/objc/Types.h"

#include <cstddef>

namespace cocoa {

// An autoreleased NSData holding a copy of the bytes.
id makeNSData(const void* bytes, std::size_t length);

} // namespace cocoa
