#include "platform/cocoa/appkit/text/TextColors.h"

#include "platform/cocoa/appkit/drawing/ColorObjects.h"
#include "platform/objc/ObjC.h"

namespace cocoa::appkit {

QColor qColorOf(id color) {
    const auto rgba = drawing::isColor(color) ? drawing::colorComponents(color) : std::nullopt;
    if (!rgba)
        objc::raise("NSInvalidArgumentException", "not a component colour");
    return QColor::fromRgbF(float(rgba->red), float(rgba->green), float(rgba->blue), float(rgba->alpha));
}

id colorOf(const QColor& color) {
    return drawing::makeColor({ color.redF(), color.greenF(), color.blueF(), color.alphaF() },
                              drawing::ColorSpaceId::SRGB);
}

} // namespace cocoa::appkit
