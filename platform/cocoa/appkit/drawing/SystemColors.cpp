#include "platform/cocoa/appkit/drawing/SystemColors.h"

#include "platform/cocoa/appkit/application/Appearance.h"
#include "platform/cocoa/appkit/drawing/ColorValue.h"
#include "platform/objc/ObjC.h"

#include <QGuiApplication>
#include <QPalette>

#include <algorithm>
#include <vector>

namespace cocoa::drawing {

namespace {

struct PaletteSource {
    QPalette::ColorRole role;
    QPalette::ColorGroup group = QPalette::Active;
    double alpha = 1;
};

struct Entry {
    SystemColorName name;
    std::optional<PaletteSource> palette;
    Rgba light;
    Rgba dark;
};

constexpr Rgba grey(double white, double alpha = 1) {
    return Rgba { white, white, white, alpha };
}

constexpr Rgba rgb(double red, double green, double blue, double alpha = 1) {
    return Rgba { red, green, blue, alpha };
}

PaletteSource role(QPalette::ColorRole role, double alpha = 1) {
    return PaletteSource { role, QPalette::Active, alpha };
}

// The semantic colours: where the palette has a counterpart, then macOS-like values for light and
// dark appearances.
const std::vector<Entry>& entries() {
    static const std::vector<Entry> table {
        // Text
        { { "labelColor", 10, 10 }, role(QPalette::WindowText, 0.85), grey(0, 0.85), grey(1, 0.85) },
        // Secondary text is ordinary text: at half strength it read 3.8:1 on a light sidebar, so it
        // keeps enough of the text colour for 4.5:1 on the window and list backgrounds, and in the
        // dark on the lighter materials too (at 55% it read 4.3:1 on a vibrant #444444).
        { { "secondaryLabelColor", 10, 10 }, role(QPalette::WindowText, 0.6), grey(0, 0.6), grey(1, 0.65) },
        { { "tertiaryLabelColor", 10, 10 }, role(QPalette::WindowText, 0.26), grey(0, 0.26), grey(1, 0.25) },
        // The faintest text still parts from the window and its panels by 1.5:1 (at a tenth it read
        // 1.2:1 in either appearance).
        { { "quaternaryLabelColor", 10, 10 }, role(QPalette::WindowText, 0.2), grey(0, 0.2), grey(1, 0.2) },
        { { "textColor", 0, 0 }, role(QPalette::Text), grey(0), grey(1) },
        // A placeholder stands from its field as far in the dark as in the light: the light desktop's
        // (the text at half strength, #7F7F7F on white) reads 4:1, and at a quarter the dark one read
        // 2.3:1 (#565656 on #1E1E1E).
        { { "placeholderTextColor", 10, 10 }, role(QPalette::PlaceholderText), grey(0, 0.5), grey(1, 0.42) },
        // Selected text is black on a pale blue in the light, white on a deep blue in the dark. The
        // palette's pair (white on the desktop's strong highlight) made the text white on the window
        // wherever it stood alone: 1.25:1 in the light.
        { { "selectedTextColor", 0, 0 }, std::nullopt, grey(0), grey(1) },
        { { "textBackgroundColor", 0, 0 }, role(QPalette::Base), grey(1), grey(0.118) },
        { { "selectedTextBackgroundColor", 0, 0 },
          std::nullopt,
          rgb(0.702, 0.843, 1),
          rgb(0.247, 0.388, 0.545) },
        { { "keyboardFocusIndicatorColor", 0, 0 },
          role(QPalette::Highlight, 0.5),
          rgb(0, 0.404, 0.957, 0.5),
          rgb(0.102, 0.663, 1, 0.3) },
        { { "unemphasizedSelectedTextColor", 10, 14 }, role(QPalette::Text), grey(0), grey(1) },
        { { "unemphasizedSelectedTextBackgroundColor", 10, 14 }, std::nullopt, grey(0.863), grey(0.275) },
        // Content
        { { "linkColor", 10, 10 }, role(QPalette::Link), rgb(0, 0.408, 0.855), rgb(0.255, 0.612, 1) },
        { { "separatorColor", 10, 14 }, std::nullopt, grey(0, 0.1), grey(1, 0.1) },
        { { "selectedContentBackgroundColor", 10, 14 },
          role(QPalette::Highlight),
          rgb(0, 0.392, 0.882),
          rgb(0, 0.345, 0.816) },
        { { "unemphasizedSelectedContentBackgroundColor", 10, 14 }, std::nullopt, grey(0.863), grey(0.275) },
        { { kRowName, 0, 0 }, role(QPalette::Base), grey(1), grey(0.118) },
        { { kAlternateRowName, 0, 0 }, role(QPalette::AlternateBase), grey(0.957), grey(1, 0.05) },
        // Menus and tables
        { { "selectedMenuItemTextColor", 0, 0 }, role(QPalette::HighlightedText), grey(1), grey(1) },
        { { "selectedMenuItemColor", 0, 0 },
          role(QPalette::Highlight),
          rgb(0, 0.392, 0.882),
          rgb(0, 0.345, 0.816) },
        { { "gridColor", 0, 0 }, std::nullopt, grey(0.902), grey(1, 0.1) },
        { { "headerTextColor", 0, 0 }, role(QPalette::WindowText, 0.85), grey(0, 0.85), grey(1) },
        { { "headerColor", 0, 0 }, role(QPalette::Window), grey(1), grey(0.118) },
        { { "secondarySelectedControlColor", 0, 0 }, std::nullopt, grey(0.863), grey(0.275) },
        { { "alternateSelectedControlColor", 0, 0 },
          role(QPalette::Highlight),
          rgb(0, 0.392, 0.882),
          rgb(0, 0.345, 0.816) },
        { { "alternateSelectedControlTextColor", 0, 0 }, role(QPalette::HighlightedText), grey(1), grey(1) },
        // Controls
        { { "controlAccentColor", 10, 14 },
          role(QPalette::Highlight),
          rgb(0, 0.478, 1),
          rgb(0.039, 0.518, 1) },
        { { "controlColor", 0, 0 }, role(QPalette::Button), grey(1), grey(1, 0.25) },
        { { "controlBackgroundColor", 0, 0 }, role(QPalette::Base), grey(1), grey(0.118) },
        { { "controlTextColor", 0, 0 }, role(QPalette::ButtonText, 0.85), grey(0, 0.85), grey(1, 0.85) },
        // Not the palette's disabled text: the light desktop's grey read 1.49:1 on a panel.
        { { "disabledControlTextColor", 0, 0 }, std::nullopt, grey(0, 0.25), grey(1, 0.25) },
        { { "selectedControlColor", 0, 0 }, std::nullopt, rgb(0.702, 0.843, 1), rgb(0.247, 0.388, 0.545) },
        { { "selectedControlTextColor", 0, 0 },
          role(QPalette::WindowText, 0.85),
          grey(0, 0.85),
          grey(1, 0.85) },
        { { "controlHighlightColor", 0, 0 }, role(QPalette::Light), grey(1), grey(1, 0.25) },
        { { "controlLightHighlightColor", 0, 0 }, role(QPalette::Midlight), grey(1), grey(1) },
        { { "controlShadowColor", 0, 0 }, role(QPalette::Mid), grey(0.5), grey(0) },
        { { "controlDarkShadowColor", 0, 0 }, role(QPalette::Shadow), grey(0), grey(0) },
        { { "scrollBarColor", 0, 0 }, std::nullopt, grey(0.667), grey(1, 0.3) },
        { { "knobColor", 0, 0 }, std::nullopt, grey(0, 0.5), grey(1, 0.5) },
        { { "selectedKnobColor", 0, 0 }, std::nullopt, grey(0, 0.6), grey(1, 0.6) },
        // Windows
        { { "windowBackgroundColor", 0, 0 }, role(QPalette::Window), grey(0.925), grey(0.196) },
        { { "windowFrameColor", 0, 0 }, std::nullopt, grey(0.667), grey(0.333) },
        { { "windowFrameTextColor", 0, 0 }, role(QPalette::WindowText, 0.85), grey(0, 0.85), grey(1, 0.85) },
        { { "underPageBackgroundColor", 10, 8 }, std::nullopt, grey(0.588), grey(0.157) },
        { { "findHighlightColor", 10, 13 }, std::nullopt, rgb(1, 1, 0), rgb(1, 1, 0) },
        { { "highlightColor", 0, 0 }, std::nullopt, grey(1), grey(0.706) },
        { { "shadowColor", 0, 0 }, std::nullopt, grey(0), grey(0) },
        // System colours
        { { "systemRedColor", 10, 10 }, std::nullopt, rgb(1, 0.231, 0.188), rgb(1, 0.271, 0.227) },
        { { "systemGreenColor", 10, 10 }, std::nullopt, rgb(0.157, 0.804, 0.255), rgb(0.196, 0.843, 0.294) },
        { { "systemBlueColor", 10, 10 }, std::nullopt, rgb(0, 0.478, 1), rgb(0.039, 0.518, 1) },
        { { "systemOrangeColor", 10, 10 }, std::nullopt, rgb(1, 0.584, 0), rgb(1, 0.624, 0.039) },
        { { "systemYellowColor", 10, 10 }, std::nullopt, rgb(1, 0.8, 0), rgb(1, 0.839, 0.039) },
        { { "systemBrownColor", 10, 10 }, std::nullopt, rgb(0.635, 0.518, 0.369), rgb(0.675, 0.557, 0.408) },
        { { "systemPinkColor", 10, 10 }, std::nullopt, rgb(1, 0.176, 0.333), rgb(1, 0.216, 0.373) },
        { { "systemPurpleColor", 10, 10 }, std::nullopt, rgb(0.686, 0.322, 0.871), rgb(0.749, 0.353, 0.949) },
        { { "systemGrayColor", 10, 10 }, std::nullopt, rgb(0.557, 0.557, 0.576), rgb(0.596, 0.596, 0.616) },
        // A deeper teal in light than the bright one of old: text in it ("Hide Items") read 1.6:1 on a
        // light window, and now reads 5:1.
        { { "systemTealColor", 10, 12 }, std::nullopt, rgb(0.0, 0.439, 0.498), rgb(0.392, 0.824, 1) },
        { { "systemIndigoColor", 10, 15 }, std::nullopt, rgb(0.345, 0.337, 0.839), rgb(0.369, 0.361, 0.902) },
    };
    return table;
}

const Entry* find(std::string_view name) {
    const auto& table = entries();
    auto found =
        std::find_if(table.begin(), table.end(), [&](const Entry& e) { return name == e.name.name; });
    return found == table.end() ? nullptr : &*found;
}

// The table's own entries for alternating rows are not class methods.
bool isClassMethod(const Entry& entry) {
    return std::string_view(entry.name.name).find('.') == std::string_view::npos;
}

// The selected text lies on the palette's highlight. A desktop highlight too close to that text
// (Qt's own blue gives white text 3.7:1) moves away from it, keeping its hue, until the text reads
// at 4.5:1.
QColor readableHighlight(const QPalette& palette) {
    QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    const QColor text = palette.color(QPalette::Active, QPalette::HighlightedText);
    const bool lightText = text.lightness() > highlight.lightness();
    for (int step = 0; step < 40 && contrastRatio(highlight, text) < 4.5; ++step)
        highlight = lightText ? highlight.darker(105) : highlight.lighter(105);
    return highlight;
}

QColor paletteColor(const QPalette& palette, const PaletteSource& source) {
    if (source.role == QPalette::Highlight && source.group == QPalette::Active)
        return readableHighlight(palette);
    return palette.color(source.group, source.role);
}

} // namespace

bool isPaletteDark(const QPalette& palette) {
    return palette.color(QPalette::WindowText).lightness() > palette.color(QPalette::Window).lightness();
}

std::span<const SystemColorName> systemColorNames() {
    static const std::vector<SystemColorName> names = [] {
        std::vector<SystemColorName> result;
        for (const Entry& entry : entries())
            if (isClassMethod(entry))
                result.push_back(entry.name);
        return result;
    }();
    return names;
}

bool isSystemColorName(std::string_view name) {
    return find(name) != nullptr;
}

QColor standingOutFromWindow(const Rgba& ink, bool dark, double ratio) {
    const Rgba window = systemColorFor("windowBackgroundColor", dark).value();
    const QColor shown = toQColor(blend(window, Rgba { ink.red, ink.green, ink.blue, 1 }, ink.alpha));
    const QColor ground = dark ? toQColor(window).lighter(125) : toQColor(window).darker(110);
    return readableOn(shown, ground, ratio);
}

bool isDarkAppearanceNow() {
    if (Class appearanceClass = objc_getClass("NSAppearance"))
        if (id appearance = objc::send<id>(reinterpret_cast<id>(appearanceClass), "currentAppearance"_sel))
            return appkit::isDarkAppearance(appearance);
    return isPaletteDark(QGuiApplication::palette());
}

std::optional<Rgba> systemColorFor(std::string_view name, bool dark) {
    const Entry* entry = find(name);
    if (!entry)
        return std::nullopt;
    const QPalette palette = QGuiApplication::palette();
    if (entry->palette && isPaletteDark(palette) == dark) {
        Rgba color = fromQColor(paletteColor(palette, *entry->palette));
        color.alpha *= entry->palette->alpha;
        return color;
    }
    return dark ? entry->dark : entry->light;
}

} // namespace cocoa::drawing
