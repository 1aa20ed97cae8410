#include "platform/cocoa/appkit/drawing/AppearancePalette.h"

#include "platform/cocoa/appkit/drawing/ColorValue.h"
#include "platform/cocoa/appkit/drawing/SystemColors.h"

#include <QGuiApplication>

namespace cocoa::drawing {

namespace {

// A semantic colour of the appearance, made opaque over `under` as it shows there.
QColor semanticColor(const char* name, bool dark, const Rgba& under) {
    const Rgba color = systemColorFor(name, dark).value();
    return toQColor(blend(under, Rgba { color.red, color.green, color.blue, 1 }, color.alpha));
}

// A little above 4.5:1, for the antialiased glyphs.
constexpr double kMenuTextContrast = 4.6;

} // namespace

QPalette appearancePalette(bool dark) {
    const QPalette desktop = QGuiApplication::palette();
    if (isPaletteDark(desktop) == dark)
        return desktop;
    const Rgba window = systemColorFor("windowBackgroundColor", dark).value();
    const Rgba base = systemColorFor("textBackgroundColor", dark).value();
    // Qt's style draws a bezel's body lighter than the button colour; in the dark the colour is
    // darkened by more than that, so light text on it reads (on the lighter body it fell to 3:1), and
    // so does a coloured title: the destructive red reaches 4.5:1 on it while it still looks red.
    const QColor control = semanticColor("controlColor", dark, window);
    const QColor button = dark ? control.darker(170) : control;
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
    setAll(QPalette::ButtonText, semanticColor("controlTextColor", dark, fromQColor(control)));
    setAll(QPalette::Highlight, semanticColor("selectedContentBackgroundColor", dark, base));
    setAll(QPalette::HighlightedText, semanticColor("selectedMenuItemTextColor", dark, base));
    setAll(QPalette::Link, semanticColor("linkColor", dark, base));
    // A disabled bar or slider fills grey, as on the desktop's own palette: the accent made it look
    // enabled.
    for (QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::Highlight })
        palette.setColor(QPalette::Disabled, role, semanticColor("disabledControlTextColor", dark, window));
    // A disabled control's text lies on its bezel, not on the window.
    palette.setColor(QPalette::Disabled, QPalette::ButtonText,
                     semanticColor("disabledControlTextColor", dark, fromQColor(control)));
    return palette;
}

// The desktop's own highlight may be too light for its highlighted text (Fusion's blue under white
// reads 3.7:1): it is darkened, keeping its hue, until the row under the pointer reads.
QPalette menuPalette(bool dark) {
    QPalette palette = appearancePalette(dark);
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive, QPalette::Disabled })
        palette.setColor(group, QPalette::Highlight,
                         readableOn(palette.color(group, QPalette::Highlight),
                                    palette.color(group, QPalette::HighlightedText), kMenuTextContrast));
    return palette;
}

} // namespace cocoa::drawing
