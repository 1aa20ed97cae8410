#include "bridge/appkit/ThemeColors.h"
#include "bridge/support/ObjCValues.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "tests/bridge/BridgeTest.h"

#include <QApplication>
#include <QPalette>

namespace kivo::test {
namespace {

using rendo::Color;
using rendo::RGB;

// The colour NSColor answers now for a class method, converted as the module converts it.
Color current(const char* selector) {
    return KIVO::rendoColorFromNSColor(objc::send<id>(AppKit::NSColorClass, selector));
}

Color currentRow(NSUInteger index) {
    id rows = objc::send<id>(AppKit::NSColorClass, "alternatingContentBackgroundColors"_sel);
    return KIVO::rendoColorFromNSColor(objc::send<id>(rows, "objectAtIndex:"_sel, index));
}

// Installs a palette (and the framework text colour that follows it) for one test.
class ScopedPalette {
public:
    ScopedPalette(QColor window, QColor text) {
        QPalette palette = m_original;
        for (auto role : { QPalette::Window, QPalette::Base, QPalette::Button })
            palette.setColor(role, window);
        for (auto role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
            palette.setColor(role, text);
        QApplication::setPalette(palette);
        Color::setTextColorProvider([text] { return RGB(text.red(), text.green(), text.blue()); });
    }
    ~ScopedPalette() {
        Color::setTextColorProvider(nullptr);
        QApplication::setPalette(m_original);
    }

private:
    QPalette m_original { QApplication::palette() };
};

class ThemeColorsTest : public BridgeTest {
protected:
    ~ThemeColorsTest() override { cocoa::resetReportedOSVersion(); }
};

// In a process of its own (tests/bridge/CMakeLists.txt): no earlier test has updated the colours.
TEST_F(ThemeColorsTest, StartsBlackAndLightUntilTheFirstUpdate) {
    ASSERT_TRUE(macOSThemeColors::needsUpdating);
    EXPECT_EQ(macOSThemeColors::labelColor, Color());
    EXPECT_EQ(macOSThemeColors::controlAccentColor, Color());
    EXPECT_FALSE(macOSThemeColors::isDark);
}

TEST_F(ThemeColorsTest, UpdateReadsEveryColourAndClearsTheFlag) {
    macOSThemeColors::updateColors();
    EXPECT_FALSE(macOSThemeColors::needsUpdating);
    const struct {
        const char* selector;
        const Color& cached;
    } rows[] = {
        { "unemphasizedSelectedContentBackgroundColor",
          macOSThemeColors::listSelectedInactiveBackgroundColor },
        { "selectedContentBackgroundColor", macOSThemeColors::listSelectedBackgroundColor },
        { "alternateSelectedControlTextColor", macOSThemeColors::listSelectedTextColor },
        { "systemRedColor", macOSThemeColors::systemRedColor },
        { "systemPinkColor", macOSThemeColors::systemPinkColor },
        { "systemBlueColor", macOSThemeColors::systemBlueColor },
        { "findHighlightColor", macOSThemeColors::findHighlightColor },
        { "systemGreenColor", macOSThemeColors::systemGreenColor },
        { "controlBackgroundColor", macOSThemeColors::controlBackgroundColor },
        { "labelColor", macOSThemeColors::labelColor },
        { "systemIndigoColor", macOSThemeColors::systemIndigoColor },
        { "controlAccentColor", macOSThemeColors::controlAccentColor },
        { "gridColor", macOSThemeColors::gridColor },
        { "linkColor", macOSThemeColors::linkColor },
        { "secondaryLabelColor", macOSThemeColors::labelSecondaryColor },
        { "tertiaryLabelColor", macOSThemeColors::labelTertiaryColor },
        { "controlColor", macOSThemeColors::controlColor },
        { "textBackgroundColor", macOSThemeColors::textBackgroundColor },
        { "disabledControlTextColor", macOSThemeColors::disabledControlTextColor },
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.cached, current(row.selector)) << row.selector;
    EXPECT_EQ(macOSThemeColors::listRowBackgroundColor, currentRow(0));
    EXPECT_EQ(macOSThemeColors::listRowAltBackgroundColor, currentRow(1));
}

TEST_F(ThemeColorsTest, OlderSystemsGetTheFallbackOfEachNewerColour) {
    // 10.12 lacks every newer selector of the table; the colours every version has stay as they are.
    cocoa::setReportedOSVersion(10, 12);
    macOSThemeColors::updateColors();
    const struct {
        const char* fallback;
        const Color& cached;
    } rows[] = {
        { "secondarySelectedControlColor", macOSThemeColors::listSelectedInactiveBackgroundColor },
        { "alternateSelectedControlColor", macOSThemeColors::listSelectedBackgroundColor },
        { "systemYellowColor", macOSThemeColors::findHighlightColor },
        { "systemPurpleColor", macOSThemeColors::systemIndigoColor },
        { "selectedMenuItemColor", macOSThemeColors::controlAccentColor },
        { "systemRedColor", macOSThemeColors::systemRedColor },
        { "gridColor", macOSThemeColors::gridColor },
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.cached, current(row.fallback)) << row.fallback;
    EXPECT_NE(macOSThemeColors::findHighlightColor, current("findHighlightColor"));
    EXPECT_NE(macOSThemeColors::systemIndigoColor, current("systemIndigoColor"));
    id olderRows = objc::send<id>(AppKit::NSColorClass, "controlAlternatingRowBackgroundColors"_sel);
    EXPECT_EQ(macOSThemeColors::listRowAltBackgroundColor,
              KIVO::rendoColorFromNSColor(objc::send<id>(olderRows, "objectAtIndex:"_sel, NSUInteger(1))));
}

TEST_F(ThemeColorsTest, SwitchesWithADarkPalette) {
    Color lightLabel, darkLabel;
    {
        ScopedPalette light(Qt::white, Qt::black);
        macOSThemeColors::updateColors();
        lightLabel = macOSThemeColors::labelColor;
        EXPECT_FALSE(macOSThemeColors::isDark);
        EXPECT_EQ(macOSThemeColors::labelInvertedColor, RGB(255, 255, 255));
    }
    {
        ScopedPalette dark(Qt::black, Qt::white);
        macOSThemeColors::needsUpdating = true;
        macOSThemeColors::updateColors();
        darkLabel = macOSThemeColors::labelColor;
        EXPECT_TRUE(macOSThemeColors::isDark);
        // A white label inverts to 1, 1, 1, never to 0.
        EXPECT_EQ(macOSThemeColors::labelInvertedColor, RGB(1, 1, 1));
        EXPECT_EQ(macOSThemeColors::textBackgroundColor, RGB(0, 0, 0));
    }
    EXPECT_EQ(darkLabel.Red(), 255);
    EXPECT_EQ(lightLabel.Red(), 0);
}

TEST_F(ThemeColorsTest, DarkOnlyAboveFiftyRed) {
    const struct {
        int red;
        bool dark;
    } rows[] = { { 0, false }, { 50, false }, { 51, true }, { 255, true } };
    for (const auto& row : rows) {
        Color::setTextColorProvider([&row] { return RGB(row.red, 0, 0); });
        macOSThemeColors::updateColors();
        EXPECT_EQ(macOSThemeColors::isDark, row.dark) << row.red;
    }
    Color::setTextColorProvider(nullptr);
}

TEST_F(ThemeColorsTest, CachedValuesStayUntilTheNextUpdate) {
    // Setting the flag twice before the next paint costs one refresh, and painters between appearance
    // changes read the cache, not AppKit.
    Color cachedLabel;
    {
        ScopedPalette light(Qt::white, Qt::black);
        macOSThemeColors::updateColors();
        cachedLabel = macOSThemeColors::labelColor;
    }
    ScopedPalette dark(Qt::black, Qt::white);
    EXPECT_EQ(macOSThemeColors::labelColor, cachedLabel);
    macOSThemeColors::needsUpdating = true;
    macOSThemeColors::needsUpdating = true;
    int refreshes = 0;
    for (int paint = 0; paint < 3; ++paint)
        if (macOSThemeColors::needsUpdating) {
            macOSThemeColors::updateColors();
            ++refreshes;
        }
    EXPECT_EQ(refreshes, 1);
    EXPECT_NE(macOSThemeColors::labelColor, cachedLabel);
}

} // namespace
} // namespace kivo::test
