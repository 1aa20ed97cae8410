#pragma once

#include "platform/objc/Types.h"

#include <QByteArray>

namespace cocoa::detail {

// An autoreleased NSData that takes over `bytes` without copying them: pointers into the buffer stay
// valid while the data lives.
id makeData(QByteArray bytes);

} // namespace cocoa::detail
