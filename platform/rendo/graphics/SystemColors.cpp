#include "platform/rendo/graphics/SystemColors.h"

#include "platform/cocoa/appkit/drawing/AppearancePalette.h"
#include "platform/cocoa/appkit/drawing/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>
#include <QThread>

namespace rendo {

namespace {

// The palette of the appearance code draws in now: the drawing view's, else the application's. A
// view in Dark Aqua within a light desktop draws its text light, not in the desktop's black. Off the
// main thread no view draws, so the desktop's palette answers there.
QPalette currentPalette() {
    if (!qGuiApp || QThread::currentThread() != qGuiApp->thread())
        return QGuiApplication::palette();
    return cocoa::drawing::appearancePalette(cocoa::drawing::isDarkAppearanceNow());
}

Color opaquePaletteColor(QPalette::ColorGroup group, QPalette::ColorRole role) {
    const QColor color = currentPalette().color(group, role);
    return RGB(color.red(), color.green(), color.blue());
}

// The text colours follow the palette once there is an application.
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
