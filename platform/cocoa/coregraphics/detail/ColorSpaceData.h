#pragma once

#include "platform/cocoa/coregraphics/CGBase.h"
#include "platform/cocoa/coregraphics/detail/ColorProfiles.h"

#include <QColorSpace>
#include <QString>

#include <optional>

namespace cocoa::cg {

struct ColorSpaceData {
    CGColorSpaceModel model = kCGColorSpaceModelUnknown;
    std::size_t components = 0;
    QString name;        // "kCGColorSpaceSRGB"
    QString profileName; // the profile's own description; empty for the device spaces
    // The profile written into exported images (empty for the device spaces), and the same as a Qt
    // colour space where Qt can hold it (RGB spaces).
    QByteArray iccProfile;
    QColorSpace qtColorSpace;
    std::optional<Primaries> primaries;
};

const ColorSpaceData& colorSpaceData(CGColorSpaceRef space, const char* function);

} // namespace cocoa::cg
