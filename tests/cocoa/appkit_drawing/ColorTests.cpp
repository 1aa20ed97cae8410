#include "platform/cocoa/foundation/system/Availability.h"
#include "tests/cocoa/appkit_drawing/DrawingTest.h"

#include <cmath>

namespace kivo::test {

namespace {

using ColorTest = AppKitDrawingTest;

struct Components {
    CGFloat red, green, blue, alpha;
};

Components componentsOf(id color) {
    Components c {};
    objc::send<void>(color, "getRed:green:blue:alpha:"_sel, &c.red, &c.green, &c.blue, &c.alpha);
    return c;
}

bool close(const Components& a, const Components& b) {
    return std::abs(a.red - b.red) < 1e-3 && std::abs(a.green - b.green) < 1e-3 &&
           std::abs(a.blue - b.blue) < 1e-3 && std::abs(a.alpha - b.alpha) < 1e-3;
}

id genericRGB() {
    return objc::send<id>(classNamed("NSColorSpace"), "genericRGBColorSpace"_sel);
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
          objc::send<id>(classNamed("NSColor"), "colorWithDeviceRed:green:blue:alpha:"_sel, 1.0, 0.5, 0.0,
                         1.0),
          { 1, 0.5, 0, 1 },
          "NSDeviceRGBColorSpace" },
        { "sRGB",
          objc::send<id>(classNamed("NSColor"), "colorWithSRGBRed:green:blue:alpha:"_sel, 0.1, 0.2, 0.3, 1.0),
          { 0.1, 0.2, 0.3, 1 },
          "NSCustomColorSpace" },
        { "white",
          objc::send<id>(classNamed("NSColor"), "colorWithCalibratedWhite:alpha:"_sel, 0.25, 0.5),
          { 0.25, 0.25, 0.25, 0.5 },
          "NSCalibratedWhiteColorSpace" },
        { "clamped", rgbColor(1.5, -1, 0.5), { 1, 0, 0.5, 1 }, "NSCalibratedRGBColorSpace" },
        { "clearColor",
          objc::send<id>(classNamed("NSColor"), "clearColor"_sel),
          { 0, 0, 0, 0 },
          "NSCalibratedWhiteColorSpace" },
        { "redColor",
          objc::send<id>(classNamed("NSColor"), "redColor"_sel),
          { 1, 0, 0, 1 },
          "NSCalibratedRGBColorSpace" },
        { "orangeColor",
          objc::send<id>(classNamed("NSColor"), "orangeColor"_sel),
          { 1, 0.5, 0, 1 },
          "NSCalibratedRGBColorSpace" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(close(componentsOf(c.color), c.expected));
        EXPECT_DOUBLE_EQ(objc::send<CGFloat>(c.color, "alphaComponent"_sel), c.expected.alpha);
        EXPECT_EQ(cocoa::toStdString(objc::send<id>(c.color, "colorSpaceName"_sel)), c.spaceName);
        id converted = objc::send<id>(c.color, "colorUsingColorSpace:"_sel, genericRGB());
        ASSERT_NE(converted, nil);
        EXPECT_DOUBLE_EQ(objc::send<CGFloat>(converted, "redComponent"_sel), c.expected.red);
    }
}

TEST_F(ColorTest, DerivedColoursBlendTowardsTheirTargets) {
    id red = objc::send<id>(classNamed("NSColor"), "redColor"_sel);
    id blue = objc::send<id>(classNamed("NSColor"), "blueColor"_sel);
    EXPECT_TRUE(close(componentsOf(objc::send<id>(red, "blendedColorWithFraction:ofColor:"_sel, 0.5, blue)),
                      { 0.5, 0, 0.5, 1 }));
    EXPECT_TRUE(
        close(componentsOf(objc::send<id>(red, "colorWithAlphaComponent:"_sel, 0.25)), { 1, 0, 0, 0.25 }));
    EXPECT_TRUE(close(componentsOf(objc::send<id>(red, "shadowWithLevel:"_sel, 1.0)), { 0, 0, 0, 1 }));
    // The light appearance's highlight is white.
    EXPECT_TRUE(close(componentsOf(objc::send<id>(red, "highlightWithLevel:"_sel, 0.5)), { 1, 0.5, 0.5, 1 }));
    EXPECT_TRUE(objc::send<BOOL>(rgbColor(1, 0, 0), "isEqual:"_sel,
                                 objc::send<id>(classNamed("NSColor"), "redColor"_sel)));
    EXPECT_FALSE(objc::send<BOOL>(red, "isEqual:"_sel, blue));
    EXPECT_EQ(cocoa::toStdString(objc::send<id>(rgbColor(1, 0, 0.5), "description"_sel)),
              "NSCalibratedRGBColorSpace 1 0 0.5 1");
}

TEST_F(ColorTest, SettingAColourFillsAndStrokesTheCurrentContext) {
    objc::send<void>(objc::send<id>(classNamed("NSColor"), "blueColor"_sel), "set"_sel);
    CGContextFillRect(cg(), CGRectMake(0, 0, 10, 10));
    EXPECT_TRUE(near(pixel(5, 5), kBlue));
    // CGColor answers the colour's components for CoreGraphics code.
    CGColorRef color = reinterpret_cast<CGColorRef>(objc::send<id>(rgbColor(1, 0, 0), "CGColor"_sel));
    ASSERT_NE(color, nullptr);
    EXPECT_DOUBLE_EQ(CGColorGetComponents(color)[0], 1.0);
}

TEST_F(ColorTest, SemanticColoursFollowThePaletteWhenItTurnsDark) {
    id label = objc::send<id>(classNamed("NSColor"), "labelColor"_sel);
    id text = objc::send<id>(classNamed("NSColor"), "textColor"_sel);
    id rows = objc::send<id>(classNamed("NSColor"), "alternatingContentBackgroundColors"_sel);
    const CGFloat lightLabel = objc::send<CGFloat>(label, "redComponent"_sel);
    EXPECT_LT(lightLabel, 0.5);
    EXPECT_EQ(objc::send<NSInteger>(label, "type"_sel), NSColorTypeCatalog);
    {
        PaletteScope dark(darkPalette());
        // The same object reads the dark appearance's values once the palette is dark.
        EXPECT_GT(objc::send<CGFloat>(label, "redComponent"_sel), 0.9);
        EXPECT_NEAR(objc::send<CGFloat>(label, "alphaComponent"_sel), 0.85, 1e-3);
        EXPECT_NEAR(objc::send<CGFloat>(text, "redComponent"_sel), 250 / 255.0, 1e-3);
        id row = objc::send<id>(rows, "objectAtIndex:"_sel, NSUInteger(1));
        EXPECT_NEAR(objc::send<CGFloat>(row, "greenComponent"_sel), 50 / 255.0, 1e-3);
        // Colours without a palette counterpart take the dark appearance's own values.
        id grid = objc::send<id>(objc::send<id>(classNamed("NSColor"), "systemRedColor"_sel),
                                 "colorUsingColorSpace:"_sel, genericRGB());
        EXPECT_NEAR(objc::send<CGFloat>(grid, "greenComponent"_sel), 0.271, 1e-3);
    }
    EXPECT_DOUBLE_EQ(objc::send<CGFloat>(label, "redComponent"_sel), lightLabel);
}

TEST_F(ColorTest, NamedAndSemanticColoursAreSharedObjectsThatOutliveEveryPool) {
    // Code keeps a system colour unretained in a module property; a fresh autoreleased colour per
    // call would leave it pointing at a freed object once the pool drains.
    for (const char* name : { "separatorColor", "gridColor", "redColor", "systemRedColor" }) {
        SCOPED_TRACE(name);
        id kept = nil;
        {
            objc::AutoreleasePool pool;
            kept = objc::send<id>(classNamed("NSColor"), name);
        }
        EXPECT_EQ(objc::send<id>(classNamed("NSColor"), name), kept);
        EXPECT_GE(objc::send<CGFloat>(kept, "alphaComponent"_sel), 0.0);
    }
}

TEST_F(ColorTest, PatternColoursRefuseConversionAndComponents) {
    id image = cocoa::makeNSImage(QImage(2, 2, QImage::Format_ARGB32_Premultiplied));
    id pattern = objc::send<id>(classNamed("NSColor"), "colorWithPatternImage:"_sel, image);
    id textured = objc::send<id>(classNamed("NSColor"), "scrubberTexturedBackgroundColor"_sel);
    for (id color : { pattern, textured }) {
        EXPECT_EQ(objc::send<id>(color, "colorUsingColorSpace:"_sel, genericRGB()), nil);
        EXPECT_EQ(objc::send<NSInteger>(color, "type"_sel), NSColorTypePattern);
        EXPECT_THROW(objc::send<CGFloat>(color, "redComponent"_sel), objc::Exception);
    }
    EXPECT_EQ(objc::send<id>(pattern, "patternImage"_sel), image);
    // A catalogue colour of a name the system catalogue lacks is nil; a known one converts.
    EXPECT_EQ(objc::send<id>(classNamed("NSColor"), "colorWithCatalogName:colorName:"_sel, nsString("System"),
                             nsString("noSuchColor")),
              nil);
    id named = objc::send<id>(classNamed("NSColor"), "colorWithCatalogName:colorName:"_sel,
                              nsString("System"), nsString("controlAccentColor"));
    EXPECT_NE(objc::send<id>(named, "colorUsingColorSpace:"_sel, genericRGB()), nil);
}

TEST_F(ColorTest, NewerColoursAreMissingOnOlderSystems) {
    SEL accent = "controlAccentColor"_sel;
    SEL effect = "colorWithSystemEffect:"_sel;
    EXPECT_TRUE(objc::send<BOOL>(classNamed("NSColor"), "respondsToSelector:"_sel, accent));
    cocoa::setReportedOSVersion(10, 13);
    EXPECT_FALSE(objc::send<BOOL>(classNamed("NSColor"), "respondsToSelector:"_sel, accent));
    EXPECT_FALSE(objc::send<BOOL>(rgbColor(1, 0, 0), "respondsToSelector:"_sel, effect));
    EXPECT_TRUE(objc::send<BOOL>(classNamed("NSColor"), "respondsToSelector:"_sel,
                                 "alternateSelectedControlColor"_sel));
    cocoa::resetReportedOSVersion();
}

TEST_F(ColorTest, ColoursSurviveTheKeyedArchiver) {
    id data = objc::send<id>(classNamed("NSKeyedArchiver"), "archivedDataWithRootObject:"_sel,
                             rgbColor(0.5, 0.25, 1, 0.75));
    id color = objc::send<id>(classNamed("NSKeyedUnarchiver"), "unarchiveObjectWithData:"_sel, data);
    ASSERT_NE(color, nil);
    EXPECT_TRUE(objc::send<BOOL>(color, "isKindOfClass:"_sel, classNamed("NSColor")));
    EXPECT_TRUE(close(componentsOf(color), { 0.5, 0.25, 1, 0.75 }));
}

} // namespace kivo::test
