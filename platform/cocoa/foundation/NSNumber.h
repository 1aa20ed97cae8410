#pragma once

// NSNumber (a subclass of NSValue) and its boolean subclass "__NSCFBoolean" are runtime classes
// (NSNumber.cpp). These helpers box a C++ number into the NSNumber of its own kind, so `objCType`
// reports the type it came from, as Objective-C's @(...) boxing does.

#include "platform/objc/Types.h"

namespace cocoa {

// `bool` and BOOL (signed char) make the shared boolean numbers; `char` makes a char number.
id makeNSNumber(bool value);
id makeNSNumber(signed char value);
id makeNSNumber(char value);
id makeNSNumber(unsigned char value);
id makeNSNumber(short value);
id makeNSNumber(unsigned short value);
id makeNSNumber(int value);
id makeNSNumber(unsigned int value);
id makeNSNumber(long value);
id makeNSNumber(unsigned long value);
id makeNSNumber(long long value);
id makeNSNumber(unsigned long long value);
id makeNSNumber(float value);
id makeNSNumber(double value);

} // namespace cocoa
