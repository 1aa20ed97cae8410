#pragma once

// Reading ImageIO's option and property dictionaries (any object answering objectForKey:), and the
// file path behind a URL argument.

#include "platform/objc/Types.h"

#include <QString>

#include <optional>

namespace cocoa::imageio {

// nil when the dictionary is nil or has no such key.
id optionValue(id dictionary, const char* key);
bool boolOption(id dictionary, const char* key, bool fallback);
std::optional<double> numberOption(id dictionary, const char* key);

// The local path of a file URL, an object answering "path", or an NSString path or file URL text;
// empty for nil or a URL that is not a file.
QString pathOfURL(id url);

} // namespace cocoa::imageio
