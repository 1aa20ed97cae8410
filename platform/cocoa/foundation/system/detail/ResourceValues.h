#pragma once

// NSURL's resource values of a file, from lstat/statx, access(2), extended attributes and the
// volume (Volume.h). A key that does not apply to the item, or that Linux has no source for,
// answers success with no value, as Foundation does for keys a volume does not support; only an
// item that cannot be examined fails. Finder tags live in the "user.xdg.tags" attribute, comma
// separated, where Linux file managers keep them.

#include "platform/objc/Types.h"

#include <QString>

namespace cocoa::detail {

// The value of `key` (an NSString such as "NSURLIsDirectoryKey") into *value (nil when none).
bool resourceValue(const QString& path, id key, id* value, id* error);
// A dictionary of the keys that have values.
id resourceValues(const QString& path, id keys, id* error);
// Changes NSURLTagNamesKey (nil removes the tags), NSURLContentModificationDateKey or
// NSURLContentAccessDateKey; other keys fail with NSFeatureUnsupportedError.
bool setResourceValue(const QString& path, id value, id key, id* error);

// The name a file browser shows: the last component, without ".app" for applications.
QString displayName(const QString& path);

} // namespace cocoa::detail
