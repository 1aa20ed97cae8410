#pragma once

// File URLs for the file classes, without a round of messages (NSURL.cpp implements these).

#include "platform/objc/Types.h"

#include <QString>

namespace cocoa::detail {

// An autoreleased file NSURL; a relative path is taken from the working folder.
id makeFileURL(const QString& path, bool isDirectory);

// The file-system path a file URL stands for now (a file reference URL follows its file); a null
// QString for nil, for a URL of another scheme and for a reference whose file is gone.
QString filePathOf(id url);

} // namespace cocoa::detail
