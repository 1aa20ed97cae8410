#pragma once

// NSString and NSMutableString are runtime classes (NSString.cpp, NSMutableString.cpp); this header
// holds the C functions Foundation declares with them and the C++ helpers the rest of the system uses
// to move text in and out.

#include "platform/objc/Runtime.h"

#include <string>
#include <string_view>

// Selector and class names as NSStrings, and back; nil in, nil out.
id NSStringFromSelector(SEL selector);
id NSStringFromClass(Class cls);
SEL NSSelectorFromString(id name);
Class NSClassFromString(id name);

namespace cocoa {

// An autoreleased NSString holding `utf8`; raises NSInvalidArgumentException when the bytes are not
// UTF-8.
id makeNSString(std::string_view utf8);

// The UTF-8 text of an NSString; "" for nil. Raises NSInvalidArgumentException for an object that is
// not a string. Unpaired UTF-16 surrogates come out as U+FFFD.
std::string toStdString(id string);

bool isNSString(id object);

} // namespace cocoa
