#pragma once

// Text between the framework and Foundation: NSStrings from Strings and back, an error's reason and a
// file URL's display name.

#include "platform/objc/ObjC.h"
#include "platform/rendo/core/String.h"

namespace Foundation {

// An autoreleased NSString of the text, converted to UTF-8 first when it is in another encoding. The
// NSString ends at the text's first zero byte, as a C string does.
id NSString(const rendo::String& text);

// The characters of an NSString; "" for nil.
rendo::String textOf(id string);

// The "localizedDescription" of an NSError; "" for nil.
rendo::String localizedDescription(id error);

// The localized display name of a file URL ("NSURLLocalizedNameKey"); "" when it cannot be had.
rendo::String NSURLDisplayName(id url);

} // namespace Foundation
