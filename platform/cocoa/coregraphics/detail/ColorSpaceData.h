#pragma once

#include "platform/cocoa/coregraphics/CGBase.h"

#include <QColorSpace>
#include <QString>

#include <optional>

namespace cocoa::cg {

struct ColorSpaceData {
    CGColorSpaceModel model = kCGColorSpaceModelUnknown;
    std::size_t components = 0;
    QString name;        // "kCGColorSpaceSRGB"
    QString profileName; // the profile's own description; empty for the device spaces
    // The profile written into exported images; none for spaces Qt has no profile of.
    std::optional<QColorSpace::NamedColorSpace> profile;
};

const ColorSpaceData& colorSpaceData(CGColorSpaceRef space, const char* function);

} // namespace cocoa::cg
