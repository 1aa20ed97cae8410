// The TIFF message module (libkivo_cocoa_tiff.so): Qt's TIFF reader leaves the library's own error
// and warning handlers in place, which print to standard error, so a damaged file wrote its
// complaints to the terminal of whoever ran the program. The module links the library only for its
// handlers, so the platform itself maps no TIFF library before a TIFF is read.

#include "platform/cocoa/imageio/TiffMessages.h"
#include "platform/cocoa/foundation/system/NSLog.h"

#include <tiffio.h>

#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

constexpr std::size_t kLongestMessage = 1024;

void toLog(const char* kind, const char* module, const char* format, va_list arguments) {
    char message[kLongestMessage];
    std::vsnprintf(message, sizeof message, format, arguments);
    cocoa::writeLogLine(std::string("TIFF library ") + kind + ": " +
                        (module ? std::string(module) + ": " : "") + message);
}

void logError(const char* module, const char* format, va_list arguments) {
    toLog("error", module, format, arguments);
}

void logWarning(const char* module, const char* format, va_list arguments) {
    toLog("warning", module, format, arguments);
}

} // namespace

extern "C" void kivoLogTiffMessages() {
    TIFFSetErrorHandler(&logError);
    TIFFSetWarningHandler(&logWarning);
}
