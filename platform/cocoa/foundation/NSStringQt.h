#pragma once

// Text between NSString and Qt, for the stand-ins built on Qt (never included by the system's code).

#include "platform/objc/Runtime.h"

#include <QString>

namespace cocoa {

// The NSString's UTF-16 text (shared, not copied); a null QString for nil. Raises
// NSInvalidArgumentException for an object that is not a string.
QString toQString(id string);

// An autoreleased NSString with the same UTF-16 text.
id fromQString(const QString& text);
// The same, or nil for empty text (a part a URL or a file type does not have).
id fromQStringOrNil(const QString& text);

} // namespace cocoa
