#include "platform/cocoa/foundation/system/Availability.h"
#include "tests/cocoa/appkit_drawing/DrawingTest.h"

#include <cmath>

namespace kivo::test {

namespace {

using ColorTest = DrawingTest;

struct Components {
    CGFloat red, green, blue, alpha;
};

Components componentsOf(id color) {
    Components c {};
    objc::send<void>(color, "getRed:green:blue:alpha:", &c.red, &c.green, &c.blue, &c.alpha);
    return c;
}

bool close(const Components& a, const Components& b) {
    return std::abs(a.red - b.red) < 1e-3 && std::abs(a.green - b.green) < 1e-3 &&
           std::abs(a.blue - b.blue) < 1e-3 && std::abs(a.alpha - b.alpha) < 1e-3;
}

id genericRGB() {
    return objc::send<id>(classNamed("NSColorSpace"), "genericRGBColorSpace");
}

} // namespace

TEST_F(ColorTest, FactoriesAndNamedColoursReadBackTheirComponents) {
    struct Case {
        const char* name;
        id color;
        Components expected;
        const char* spaceName;
    } cases[] = {
        { "calibrated", rgbColor(0.2, 0.4, 0.6, 0.8), { 0.2, 0.4, 0.6, 0.8 }, "NSCalibratedRGBColorSpace" },
        { "device",
          objc::send<id>(classNamed("NSColor"), "colorWithDeviceRed:green:blue:alpha:", 1.0, 0.5, 0.0, 1.0),
          { 1, 0.5, 0, 1 },
          "NSDeviceRGBColorSpace" },
        { "sRGB",
          objc::send<id>(classNamed("NSColor"), "colorWithSRGBRed:green:blue:alpha:", 0.1, 0.2, 0.3, 1.0),
          { 0.1, 0.2, 0.3, 1 },
          "NSCustomColorSpace" },
        { "white",
          objc::send<id>(classNamed("NSColor"), "colorWithCalibratedWhite:alpha:", 0.25, 0.5),
          { 0.25, 0.25, 0.25, 0.5 },
          "NSCalibratedWhiteColorSpace" },
        { "clamped", rgbColor(1.5, -1, 0.5), { 1, 0, 0.5, 1 }, "NSCalibratedRGBColorSpace" },
        { "clearColor",
          objc::send<id>(classNamed("NSColor"), "clearColor"),
          { 0, 0, 0, 0 },
          "NSCalibratedWhiteColorSpace" },
        { "redColor",
          objc::send<id>(classNamed("NSColor"), "redColor"),
          { 1, 0, 0, 1 },
          "NSCalibratedRGBColorSpace" },
        { "orangeColor",
          objc::send<id>(classNamed("NSColor"), "orangeColor"),
          { 1, 0.5, 0, 1 },
          "NSCalibratedRGBColorSpace" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(close(componentsOf(c.color), c.expected));
        EXPECT_DOUBLE_EQ(objc::send<CGFloat>(c.color, "alphaComponent"), c.expected.alpha);
        EXPECT_EQ(cocoa::toStdString(objc::send<id>(c.color, "colorSpaceName")), c.spaceName);
        id converted = objc::send<id>(c.color, "colorUsingColorSpace:", genericRGB());
        ASSERT_NE(converted, nil);
        EXPECT_DOUBLE_EQ(objc::send<CGFloat>(converted, "redComponent"), c.expected.red);
    }
}

TEST_F(ColorTest, DerivedColoursBlendTowardsTheirTargets) {
    id red = objc::send<id>(classNamed("NSColor"), "redColor");
    id blue = objc::send<id>(classNamed("NSColor"), "blueColor");
    EXPECT_TRUE(close(componentsOf(objc::send<id>(red, "blendedColorWithFraction:ofColor:", 0.5, blue)),
                      { 0.5, 0, 0.5, 1 }));
    EXPECT_TRUE(
        close(componentsOf(objc::send<id>(red, "colorWithAlphaComponent:", 0.25)), { 1, 0, 0, 0.25 }));
    EXPECT_TRUE(close(componentsOf(objc::send<id>(red, "shadowWithLevel:", 1.0)), { 0, 0, 0, 1 }));
    // The light appearance's highlight is white.
    EXPECT_TRUE(close(componentsOf(objc::send<id>(red, "highlightWithLevel:", 0.5)), { 1, 0.5, 0.5, 1 }));
    EXPECT_TRUE(
        objc::send<BOOL>(rgbColor(1, 0, 0), "isEqual:", objc::send<id>(classNamed("NSColor"), "redColor")));
    EXPECT_FALSE(objc::send<BOOL>(red, "isEqual:", blue));
    EXPECT_EQ(cocoa::toStdString(objc::send<id>(rgbColor(1, 0, 0.5), "description")),
              "NSCalibratedRGBColorSpace 1 0 0.5 1");
}

TEST_F(ColorTest, SettingAColourFillsAndStrokesTheCurrentContext) {
    objc::send<void>(objc::send<id>(classNamed("NSColor"), "blueColor"), "set");
    CGContextFillRect(cg(), CGRectMake(0, 0, 10, 10));
    EXPECT_TRUE(near(pixel(5, 5), kBlue));
    // CGColor answers the colour's components for CoreGraphics code.
    CGColorRef color = reinterpret_cast<CGColorRef>(objc::send<id>(rgbColor(1, 0, 0), "CGColor"));
    ASSERT_NE(color, nullptr);
    EXPECT_DOUBLE_EQ(CGColorGetComponents(color)[0], 1.0);
}

TEST_F(ColorTest, SemanticColoursFollowThePaletteWhenItTurnsDark) {
    id label = objc::send<id>(classNamed("NSColor"), "labelColor");
    id text = objc::send<id>(classNamed("NSColor"), "textColor");
    id rows = objc::send<id>(classNamed("NSColor"), "alternatingContentBackgroundColors");
    const CGFloat lightLabel = objc::send<CGFloat>(label, "redComponent");
    EXPECT_LT(lightLabel, 0.5);
    EXPECT_EQ(objc::send<NSInteger>(label, "type"), NSColorTypeCatalog);
    {
        PaletteScope dark(darkPalette());
        // The same object reads the dark appearance's values once the palette is dark.
        EXPECT_GT(objc::send<CGFloat>(label, "redComponent"), 0.9);
        EXPECT_NEAR(objc::send<CGFloat>(label, "alphaComponent"), 0.85, 1e-3);
        EXPECT_NEAR(objc::send<CGFloat>(text, "redComponent"), 250 / 255.0, 1e-3);
        id row = objc::send<id>(rows, "objectAtIndex:", NSUInteger(1));
        EXPECT_NEAR(objc::send<CGFloat>(row, "greenComponent"), 50 / 255.0, 1e-3);
        // Colours without a palette counterpart take the dark appearance's own values.
        id grid = objc::send<id>(objc::send<id>(classNamed("NSColor"), "systemRedColor"),
                                 "colorUsingColorSpace:", genericRGB());
        EXPECT_NEAR(objc::send<CGFloat>(grid, "greenComponent"), 0.271, 1e-3);
    }
    EXPECT_DOUBLE_EQ(objc::send<CGFloat>(label, "redComponent"), lightLabel);
}

TEST_F(ColorTest, PatternColoursRefuseConversionAndComponents) {
    id image = cocoa::makeNSImage(QImage(2, 2, QImage::Format_ARGB32_Premultiplied));
    id pattern = objc::send<id>(classNamed("NSColor"), "colorWithPatternImage:", image);
    id textured = objc::send<id>(classNamed("NSColor"), "scrubberTexturedBackgroundColor");
    for (id color : { pattern, textured }) {
        EXPECT_EQ(objc::send<id>(color, "colorUsingColorSpace:", genericRGB()), nil);
        EXPECT_EQ(objc::send<NSInteger>(color, "type"), NSColorTypePattern);
        EXPECT_THROW(objc::send<CGFloat>(color, "redComponent"), objc::Exception);
    }
    EXPECT_EQ(objc::send<id>(pattern, "patternImage"), image);
    // A catalogue colour of a name the system catalogue lacks is nil; a known one converts.
    EXPECT_EQ(objc::send<id>(classNamed("NSColor"), "colorWithCatalogName:colorName:", nsString("System"),
                             nsString("noSuchColor")),
              nil);
    id named = objc::send<id>(classNamed("NSColor"), "colorWithCatalogName:colorName:", nsString("System"),
                              nsString("controlAccentColor"));
    EXPECT_NE(objc::send<id>(named, "colorUsingColorSpace:", genericRGB()), nil);
}

TEST_F(ColorTest, NewerColoursAreMissingOnOlderSystems) {
    SEL accent = sel_registerName("controlAccentColor");
    SEL effect = sel_registerName("colorWithSystemEffect:");
    EXPECT_TRUE(objc::send<BOOL>(classNamed("NSColor"), "respondsToSelector:", accent));
    cocoa::setReportedOSVersion(10, 13);
    EXPECT_FALSE(objc::send<BOOL>(classNamed("NSColor"), "respondsToSelector:", accent));
    EXPECT_FALSE(objc::send<BOOL>(rgbColor(1, 0, 0), "respondsToSelector:", effect));
    EXPECT_TRUE(objc::send<BOOL>(classNamed("NSColor"),
                                 "respondsToSelector:", sel_registerName("alternateSelectedControlColor")));
    cocoa::resetReportedOSVersion();
}

TEST_F(ColorTest, ColoursSurviveTheKeyedArchiver) {
    id data = objc::send<id>(classNamed("NSKeyedArchiver"),
                             "archivedDataWithRootObject:", rgbColor(0.5, 0.25, 1, 0.75));
    id color = objc::send<id>(classNamed("NSKeyedUnarchiver"), "unarchiveObjectWithData:", data);
    ASSERT_NE(color, nil);
    EXPECT_TRUE(objc::send<BOOL>(color, "isKindOfClass:", classNamed("NSColor")));
    EXPECT_TRUE(close(componentsOf(color), { 0.5, 0.25, 1, 0.75 }));
}

} // namespace kivo::test
