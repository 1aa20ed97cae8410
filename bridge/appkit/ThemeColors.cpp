#include "bridge/appkit/ThemeColors.h"

#include "bridge/core/AppKitShared.h"
#include "bridge/support/ObjCValues.h"

#include <algorithm>

namespace macOSThemeColors {

bool needsUpdating = true;
rendo::Color listSelectedBackgroundColor;
rendo::Color listSelectedTextColor;
rendo::Color listRowBackgroundColor;
rendo::Color listRowAltBackgroundColor;
rendo::Color listSelectedInactiveBackgroundColor;
rendo::Color systemRedColor;
rendo::Color findHighlightColor;
rendo::Color systemGreenColor;
rendo::Color controlBackgroundColor;
rendo::Color labelColor;
rendo::Color systemIndigoColor;
rendo::Color controlAccentColor;
rendo::Color gridColor;
rendo::Color linkColor;
rendo::Color labelSecondaryColor;
rendo::Color controlColor;
rendo::Color systemPinkColor;
rendo::Color labelInvertedColor;
bool isDark = false;
rendo::Color textBackgroundColor;
rendo::Color systemBlueColor;
rendo::Color labelTertiaryColor;
rendo::Color disabledControlTextColor;

namespace {

rendo::Color named(const char* selector) {
    return KIVO::rendoColorFromNSColor(objc::send<id>(AppKit::NSColorClass, selector));
}

// The primary selector only when NSColor answers True to respondsToSelector: for it.
SEL primaryOr(const char* primary, const char* fallback) {
    SEL selector = NSSelectorFromString(primary);
    if (objc::send<BOOL>(AppKit::NSColorClass, "respondsToSelector:"_sel, selector) == YES)
        return selector;
    return NSSelectorFromString(fallback);
}

id performedOr(const char* primary, const char* fallback) {
    return objc::send<id>(AppKit::NSColorClass, "performSelector:"_sel, primaryOr(primary, fallback));
}

rendo::Color colorOr(const char* primary, const char* fallback) {
    return KIVO::rendoColorFromNSColor(performedOr(primary, fallback));
}

rendo::Color element(id colors, NSUInteger index) {
    return KIVO::rendoColorFromNSColor(objc::send<id>(colors, "objectAtIndex:"_sel, index));
}

void readRowColors() {
    id rows = performedOr("alternatingContentBackgroundColors", "controlAlternatingRowBackgroundColors");
    listRowBackgroundColor = element(rows, 0);
    listRowAltBackgroundColor = element(rows, 1);
}

// findHighlightColor sends the chosen name directly rather than through performSelector:.
rendo::Color findHighlight() {
    bool hasIt = objc::send<BOOL>(AppKit::NSColorClass, "respondsToSelector:"_sel,
                                  NSSelectorFromString("findHighlightColor")) == YES;
    return named(hasIt ? "findHighlightColor" : "systemYellowColor");
}

int inverted(int channel) {
    return std::max(255 - channel, 1);
}

rendo::Color invertedLabel() {
    return rendo::RGB(inverted(labelColor.Red()), inverted(labelColor.Green()), inverted(labelColor.Blue()),
                      0);
}

void readSelectionColors() {
    listSelectedInactiveBackgroundColor =
        colorOr("unemphasizedSelectedContentBackgroundColor", "secondarySelectedControlColor");
    listSelectedBackgroundColor = colorOr("selectedContentBackgroundColor", "alternateSelectedControlColor");
    listSelectedTextColor = named("alternateSelectedControlTextColor");
    readRowColors();
}

void readSystemColors() {
    systemRedColor = named("systemRedColor");
    systemPinkColor = named("systemPinkColor");
    systemBlueColor = named("systemBlueColor");
    findHighlightColor = findHighlight();
    systemGreenColor = named("systemGreenColor");
}

void readControlAndLabelColors() {
    controlBackgroundColor = named("controlBackgroundColor");
    labelColor = named("labelColor");
    systemIndigoColor = colorOr("systemIndigoColor", "systemPurpleColor");
    controlAccentColor = colorOr("controlAccentColor", "selectedMenuItemColor");
    gridColor = named("gridColor");
    linkColor = named("linkColor");
    labelSecondaryColor = named("secondaryLabelColor");
    labelTertiaryColor = named("tertiaryLabelColor");
    controlColor = named("controlColor");
}

} // namespace

void updateColors() {
    readSelectionColors();
    readSystemColors();
    readControlAndLabelColors();
    labelInvertedColor = invertedLabel();
    isDark = rendo::Color::TextColor().Red() > 50;
    textBackgroundColor = named("textBackgroundColor");
    disabledControlTextColor = named("disabledControlTextColor");
    needsUpdating = false;
}

} // namespace macOSThemeColors
