#include "platform/rendo/graphics/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>

namespace rendo {

namespace {

Color opaquePaletteColor(QPalette::ColorGroup group, QPalette::ColorRole role) {
    const QColor color = QGuiApplication::palette().color(group, role);
    return RGB(color.red(), color.green(), color.blue());
}

// The text colours follow the application's palette once there is an application.
const bool s_textColorsInstalled = [] {
    Color::setTextColorProvider(
        [] { return qGuiApp ? opaquePaletteColor(QPalette::Active, QPalette::Text) : Color(); });
    Color::setDisabledTextColorProvider(
        [] { return qGuiApp ? opaquePaletteColor(QPalette::Disabled, QPalette::Text) : RGB(128, 128, 128); });
    return true;
}();

} // namespace

Color HighlightColor() {
    return opaquePaletteColor(QPalette::Active, QPalette::Highlight);
}

} // namespace rendo
