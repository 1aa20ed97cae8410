#pragma once

// The processor an executable is built for, read from its ELF header and numbered as the
// NSBundleExecutableArchitecture constants number them (the Mach-O processor types).

#include "platform/objc/Types.h"

#include <QString>

namespace cocoa::services {

// 0 when the file cannot be read, is no ELF file, or is built for a processor those constants do
// not name.
NSInteger executableArchitecture(const QString& path);

} // namespace cocoa::services
