#include "platform/cocoa/appkit/drawing/AppearancePalette.h"

#include "platform/cocoa/appkit/drawing/SystemColors.h"

#include <QGuiApplication>

namespace cocoa::drawing {

namespace {

// A semantic colour of the appearance, made opaque over `under` as it shows there.
QColor semanticColor(const char* name, bool dark, const Rgba& under) {
    const Rgba color = systemColorFor(name, dark).value();
    return toQColor(blend(under, Rgba { color.red, color.green, color.blue, 1 }, color.alpha));
}

} // namespace

QPalette appearancePalette(bool dark) {
    const QPalette desktop = QGuiApplication::palette();
    if (isPaletteDark(desktop) == dark)
        return desktop;
    const Rgba window = systemColorFor("windowBackgroundColor", dark).value();
    const Rgba base = systemColorFor("textBackgroundColor", dark).value();
    const QColor button = semanticColor("controlColor", dark, window);
    // Light, mid, dark and shadow follow from the button and window colours, as Qt derives them.
    QPalette palette(button, toQColor(window));
    auto setAll = [&palette](QPalette::ColorRole role, const QColor& color) {
        palette.setColor(QPalette::All, role, color);
    };
    setAll(QPalette::WindowText, semanticColor("labelColor", dark, window));
    setAll(QPalette::Base, toQColor(base));
    setAll(QPalette::AlternateBase, semanticColor(kAlternateRowName, dark, base));
    setAll(QPalette::Text, semanticColor("textColor", dark, base));
    setAll(QPalette::PlaceholderText, toQColor(systemColorFor("placeholderTextColor", dark).value()));
    setAll(QPalette::ButtonText, semanticColor("controlTextColor", dark, fromQColor(button)));
    setAll(QPalette::Highlight, semanticColor("selectedContentBackgroundColor", dark, base));
    setAll(QPalette::HighlightedText, semanticColor("selectedMenuItemTextColor", dark, base));
    setAll(QPalette::Link, semanticColor("linkColor", dark, base));
    for (QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        palette.setColor(QPalette::Disabled, role, semanticColor("disabledControlTextColor", dark, window));
    return palette;
}

} // namespace cocoa::drawing
