#pragma once

// The TIFF library's errors and warnings go to the program's log (NSLog.h), never straight to the
// terminal: a damaged or hostile file makes the library complain at every directory it reads.

namespace cocoa::imageio {

inline constexpr const char* kTiffModule = "kivo_cocoa_tiff";

// Loads the TIFF message module (PlatformModule.h) and installs its handlers, once; before any TIFF
// reaches the library. Where the module cannot be loaded, the log says why, once.
void logTiffMessages();

extern "C" {
// The module's entry point.
void kivoLogTiffMessages();
}

} // namespace cocoa::imageio
