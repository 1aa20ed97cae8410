#include "platform/cocoa/imageio/TiffMessages.h"

#include "platform/cocoa/foundation/system/NSLog.h"
#include "platform/cocoa/foundation/system/PlatformModule.h"

#include <QString>

#include <mutex>

namespace cocoa::imageio {

void logTiffMessages() {
    static std::once_flag s_installed;
    std::call_once(s_installed, [] {
        QString error;
        using Install = void();
        if (Install* install = platformModuleFunction<Install>(kTiffModule, "kivoLogTiffMessages", error))
            install();
        else
            writeLogLine("ImageIO: the TIFF library's own messages go to standard error: " +
                         error.toStdString());
    });
}

} // namespace cocoa::imageio
