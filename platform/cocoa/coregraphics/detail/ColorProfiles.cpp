#include "platform/cocoa/coregraphics/detail/ColorProfiles.h"

#include "platform/cocoa/foundation/system/NSLog.h"
#include "platform/cocoa/foundation/system/PlatformModule.h"

namespace cocoa::cg {

QByteArray iccProfileOf(const NamedProfile& profile) {
    QString error;
    using Make = bool(const NamedProfile&, QByteArray&);
    Make* make = platformModuleFunction<Make>(kProfileModule, "kivoMakeIccProfile", error);
    if (!make) {
        writeLogLine("CoreGraphics: no ICC profile for " + profile.description.toStdString() + ": " +
                     error.toStdString());
        return {};
    }
    QByteArray bytes;
    return make(profile, bytes) ? bytes : QByteArray();
}

QColorSpace qtColorSpaceOf(const QByteArray& iccProfile) {
    return iccProfile.isEmpty() ? QColorSpace() : QColorSpace::fromIccProfile(iccProfile);
}

} // namespace cocoa::cg
