#include "platform/cocoa/imageio/writers/ImageToWrite.h"

namespace cocoa::imageio {

QString ImageToWrite::text(const char* key) const {
    for (const auto& [name, value] : texts)
        if (name == QLatin1String(key))
            return value;
    return {};
}

} // namespace cocoa::imageio
