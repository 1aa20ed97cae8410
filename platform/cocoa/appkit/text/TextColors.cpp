#include "platform/cocoa/appkit/text/TextColors.h"

#include "platform/cocoa/appkit/drawing/ColorObjects.h"
#include "platform/objc/ObjC.h"

#include <QTextCharFormat>
#include <QTextDocument>

#include <algorithm>
#include <vector>

namespace cocoa::appkit {

namespace {

// Beside the properties the text's limits use (detail/ShownTextLimits.h, 0x4b1 to 0x4b4; sharing
// 0x4b3 overwrote the family kept for saving with a colour's index): the colour's index, and the
// foreground it read as when set. A foreground set later by other means (a link, a fixed colour merged
// over the text) differs from that one, and the colour is then the format's no more.
constexpr int kDynamicColorProperty = QTextFormat::UserProperty + 0x4c1;
constexpr int kDynamicColorSetAsProperty = QTextFormat::UserProperty + 0x4c2;

// Every dynamic colour text was given, once each (equal colours share an entry), kept for the
// process as the semantic colours themselves are: a format holds its colour's index, which Qt's
// format collection compares and hashes as the number it is.
std::vector<id>& dynamicColors() {
    // Never destroyed: formats may still name a colour while statics are torn down.
    static auto& colors = *new std::vector<id>;
    return colors;
}

int indexOfDynamicColor(id color) {
    std::vector<id>& colors = dynamicColors();
    for (std::size_t index = 0; index < colors.size(); ++index)
        if (objc::send<BOOL>(colors[index], "isEqual:"_sel, color))
            return int(index);
    colors.push_back(objc_retain(color));
    return int(colors.size() - 1);
}

id dynamicColorOf(const QTextCharFormat& format) {
    if (!format.hasProperty(kDynamicColorProperty) ||
        format.foreground().color().rgba() != QRgb(format.intProperty(kDynamicColorSetAsProperty)))
        return nil;
    const auto index = std::size_t(format.intProperty(kDynamicColorProperty));
    return index < dynamicColors().size() ? dynamicColors()[index] : nil;
}

QColor qColorIn(id color, bool dark) {
    const auto rgba = drawing::colorComponentsIn(color, dark);
    if (!rgba)
        objc::raise("NSInvalidArgumentException", "not a component colour");
    return drawing::toQColor(*rgba);
}

} // namespace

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

void setForegroundColor(QTextCharFormat& format, id color, bool dark) {
    const QColor foreground = qColorIn(color, dark);
    format.setForeground(foreground);
    if (!drawing::isDynamicColor(color))
        return;
    format.setProperty(kDynamicColorProperty, indexOfDynamicColor(color));
    // Qt's format collection hashes an int by its value.
    format.setProperty(kDynamicColorSetAsProperty, int(foreground.rgba()));
}

id foregroundColorOf(const QTextCharFormat& format) {
    if (id dynamic = dynamicColorOf(format))
        return dynamic;
    return colorOf(format.foreground().color());
}

std::optional<QColor> dynamicForeground(const QTextCharFormat& format, bool dark) {
    id dynamic = dynamicColorOf(format);
    return dynamic ? std::optional(qColorIn(dynamic, dark)) : std::nullopt;
}

bool holdsDynamicColors(const QTextDocument& document) {
    const QList<QTextFormat> formats = document.allFormats();
    return std::ranges::any_of(
        formats, [](const QTextFormat& format) { return format.hasProperty(kDynamicColorProperty); });
}

} // namespace cocoa::appkit
