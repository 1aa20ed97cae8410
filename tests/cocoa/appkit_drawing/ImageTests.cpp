#include "platform/cocoa/appkit/drawing/DrawnIcons.h"
#include "platform/cocoa/coregraphics/CGContextQt.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/cocoa/foundation/system/NSBundle.h"
#include "tests/cocoa/appkit_drawing/DrawingTest.h"
#include "tests/support/Harness.h"

#include <QIcon>
#include <QPainter>
#include <QWidget>

#include <filesystem>

namespace kivo::test {

namespace {

using ImageTest = AppKitDrawingTest;

id imageClass() {
    return classNamed("NSImage");
}

QImage filled(int width, int height, const QColor& color) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

id imageOfSize(CGFloat width, CGFloat height) {
    return objc_autorelease(objc::send<id>(objc::send<id>(imageClass(), "alloc"_sel), "initWithSize:"_sel,
                                           NSMakeSize(width, height)));
}

id imageNamed(const char* name) {
    return objc::send<id>(imageClass(), "imageNamed:"_sel, nsString(name));
}

// The share of pixels that are not transparent.
double coverage(const QImage& image) {
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += image.pixelColor(x, y).alpha() > 0;
    return double(painted) / (image.width() * image.height());
}

// A 10 x 10 image whose left half is red, drawn with lockFocus.
id halfRedImage() {
    id image = imageOfSize(10, 10);
    objc::send<void>(image, "lockFocus"_sel);
    objc::send<void>(rgbColor(1, 0, 0), "set"_sel);
    NSRectFillUsingOperation(NSMakeRect(0, 0, 5, 10), NSCompositingOperationCopy);
    objc::send<void>(image, "unlockFocus"_sel);
    return image;
}

class BundleScope {
public:
    explicit BundleScope(const std::filesystem::path& folder) { cocoa::setMainBundleForTesting(folder); }
    ~BundleScope() { cocoa::setMainBundleForTesting({}); }
};

} // namespace

TEST_F(ImageTest, NamedImagesComeFromRegistrationBundleAppKitAndTheme) {
    const auto bundle = sandboxHome() / "Named.app";
    const auto resources = bundle / "Contents" / "Resources";
    std::filesystem::create_directories(resources);
    std::filesystem::create_directories(bundle / "Contents" / "MacOS");
    ASSERT_TRUE(filled(4, 4, kRed).save(QString::fromStdString((resources / "NSBonjour.png").string())));
    ASSERT_TRUE(filled(4, 4, kBlue).save(QString::fromStdString((resources / "logo.png").string())));
    ASSERT_TRUE(filled(8, 8, kBlue).save(QString::fromStdString((resources / "logo@2x.png").string())));
    BundleScope scope(bundle);

    // The bundle's resource comes before AppKit's image of the same name.
    id bonjour = imageNamed("NSBonjour");
    ASSERT_NE(bonjour, nil);
    EXPECT_TRUE(near(cocoa::toQImage(bonjour, QSize(4, 4)).pixelColor(1, 1), kRed));
    id logo = imageNamed("logo");
    ASSERT_NE(logo, nil);
    EXPECT_EQ(objc::send<NSSize>(logo, "size"_sel), NSMakeSize(4, 4));
    EXPECT_EQ(objc::send<NSUInteger>(objc::send<id>(logo, "representations"_sel), "count"_sel), 2u);
    EXPECT_EQ(imageNamed("logo"), logo);

    // A registered name comes first, and belongs to one image at a time.
    id mine = imageOfSize(3, 3);
    EXPECT_TRUE(objc::send<BOOL>(mine, "setName:"_sel, nsString("kivo.test.mine")));
    EXPECT_EQ(imageNamed("kivo.test.mine"), mine);
    EXPECT_FALSE(objc::send<BOOL>(imageOfSize(1, 1), "setName:"_sel, nsString("kivo.test.mine")));
    EXPECT_EQ(cocoa::toStdString(objc::send<id>(mine, "name"_sel)), "kivo.test.mine");
    EXPECT_TRUE(objc::send<BOOL>(mine, "setName:"_sel, nil)) << "gives the name up";
    EXPECT_NE(imageNamed("kivo.test.mine"), mine);

    // AppKit's names draw something even where the icon theme has nothing; templates are marked.
    id action = imageNamed("NSActionTemplate");
    id folder = imageNamed("NSFolder");
    ASSERT_NE(action, nil);
    ASSERT_NE(folder, nil);
    EXPECT_TRUE(objc::send<BOOL>(action, "isTemplate"_sel));
    EXPECT_FALSE(objc::send<BOOL>(folder, "isTemplate"_sel));
    EXPECT_EQ(objc::send<NSSize>(folder, "size"_sel), NSMakeSize(32, 32));
    EXPECT_GT(coverage(cocoa::toQImage(folder, QSize(32, 32))), 0.1);
    EXPECT_NE(imageNamed("NSApplicationIcon"), nil);

    if (QIcon::hasThemeIcon(QStringLiteral("edit-copy"))) {
        EXPECT_NE(imageNamed("edit-copy"), nil);
    }
    EXPECT_EQ(imageNamed("kivo.no.such.image"), nil);
    EXPECT_EQ(objc::send<id>(imageClass(), "imageNamed:"_sel, nil), nil);
}

// The system bundles and files the sidebar and the certificate rows read exist on no Linux disk: their
// images come from the icon theme or are drawn.
TEST_F(ImageTest, SystemBundlesAndFilesGiveImagesByName) {
    id bundleClass = classNamed("NSBundle");
    auto bundleAt = [&](const char* path) {
        return objc::send<id>(bundleClass, "bundleWithPath:"_sel, nsString(path));
    };
    id coreTypes = bundleAt("/System/Library/CoreServices/CoreTypes.bundle");
    id security = bundleAt("/System/Library/Frameworks/SecurityInterface.framework");
    ASSERT_NE(coreTypes, nil);
    ASSERT_NE(security, nil);
    EXPECT_EQ(bundleAt("/System/Library/CoreServices/NoSuch.bundle"), nil);
    struct Case {
        id bundle;
        const char* resource;
    };
    const Case resources[] = {
        { coreTypes, "SidebarApplicationsFolder.icns" },
        { coreTypes, "SidebarGenericFolder" },
        { coreTypes, "Notifications" },
        { coreTypes, "SidebarPrefs" },
        { coreTypes, "SidebariMac" },
        { security, "CertStackSmall" },
        { security, "CertSmallStd" },
    };
    for (const Case& c : resources) {
        SCOPED_TRACE(c.resource);
        id image = objc::send<id>(c.bundle, "imageForResource:"_sel, nsString(c.resource));
        ASSERT_NE(image, nil);
        EXPECT_FALSE(objc::send<BOOL>(image, "isTemplate"_sel));
        EXPECT_GT(coverage(cocoa::toQImage(image, QSize(32, 32))), 0.05);
    }
    EXPECT_EQ(objc::send<id>(coreTypes, "imageForResource:"_sel, nsString("NoSuchIcon")), nil);
    EXPECT_EQ(objc::send<id>(security, "imageForResource:"_sel, nsString("SidebarPrefs")), nil)
        << "each bundle has its own resources";

    const char* files[] = {
        "/System/Library/CoreServices/CoreTypes.bundle/Contents/Resources/HomeFolderIcon.icns",
        "/System/Library/PrivateFrameworks/iLifeMediaBrowser.framework/Versions/A/Resources/"
        "MBClipboardIcon.tiff",
    };
    for (const char* file : files) {
        SCOPED_TRACE(file);
        id url = objc::send<id>(classNamed("NSURL"), "fileURLWithPath:isDirectory:"_sel, nsString(file), NO);
        id image =
            objc::send<id>(objc::send<id>(imageClass(), "alloc"_sel), "initWithContentsOfURL:"_sel, url);
        ASSERT_NE(image, nil);
        EXPECT_GT(coverage(cocoa::toQImage(image, QSize(32, 32))), 0.05);
        objc_release(image);
    }
    id workspace = objc::send<id>(classNamed("NSWorkspace"), "sharedWorkspace"_sel);
    id trackpad = objc::send<id>(workspace, "iconForFile:"_sel,
                                 nsString("/System/Library/PreferencePanes/Trackpad.prefPane"));
    EXPECT_GT(coverage(cocoa::toQImage(trackpad, QSize(32, 32))), 0.05);
    EXPECT_EQ(objc::send<id>(
                  objc::send<id>(imageClass(), "alloc"_sel), "initWithContentsOfFile:"_sel,
                  nsString("/System/Library/CoreServices/CoreTypes.bundle/Contents/Resources/Nothing.icns")),
              nil);
}

TEST_F(ImageTest, ResourcesNamedTemplateAreTemplates) {
    const auto bundle = sandboxHome() / "Templates.app";
    const auto resources = bundle / "Contents" / "Resources";
    std::filesystem::create_directories(resources);
    std::filesystem::create_directories(bundle / "Contents" / "MacOS");
    ASSERT_TRUE(filled(4, 4, kBlue).save(QString::fromStdString((resources / "arrowTemplate.png").string())));
    ASSERT_TRUE(filled(4, 4, kBlue).save(QString::fromStdString((resources / "arrow.png").string())));
    BundleScope scope(bundle);
    EXPECT_TRUE(objc::send<BOOL>(imageNamed("arrowTemplate"), "isTemplate"_sel));
    EXPECT_FALSE(objc::send<BOOL>(imageNamed("arrow"), "isTemplate"_sel));
}

TEST_F(ImageTest, SymbolsAreTemplatesAndUnknownSymbolsNil) {
    id symbol = objc::send<id>(imageClass(), "imageWithSystemSymbolName:accessibilityDescription:"_sel,
                               nsString("square.dashed"), nsString("unfs"));
    ASSERT_NE(symbol, nil);
    EXPECT_TRUE(objc::send<BOOL>(symbol, "isTemplate"_sel));
    EXPECT_EQ(cocoa::toStdString(objc::send<id>(symbol, "accessibilityDescription"_sel)), "unfs");
    EXPECT_GT(coverage(cocoa::toQImage(symbol, QSize(16, 16))), 0.0);
    EXPECT_EQ(objc::send<id>(imageClass(), "imageWithSystemSymbolName:accessibilityDescription:"_sel,
                             nsString("no.such.symbol"), nil),
              nil);
    cocoa::setReportedOSVersion(10, 15);
    EXPECT_FALSE(objc::send<BOOL>(imageClass(), "respondsToSelector:"_sel,
                                  "imageWithSystemSymbolName:accessibilityDescription:"_sel));
    cocoa::resetReportedOSVersion();
}

TEST_F(ImageTest, LockFocusDrawsIntoTheImage) {
    id image = halfRedImage();
    id reps = objc::send<id>(image, "representations"_sel);
    ASSERT_EQ(objc::send<NSUInteger>(reps, "count"_sel), 1u);
    EXPECT_TRUE(objc::send<BOOL>(objc::send<id>(reps, "objectAtIndex:"_sel, NSUInteger(0)),
                                 "isKindOfClass:"_sel, classNamed("NSBitmapImageRep")));
    const QImage pixels = cocoa::toQImage(image, QSize(10, 10));
    EXPECT_TRUE(near(pixels.pixelColor(2, 5), kRed));
    EXPECT_TRUE(near(pixels.pixelColor(7, 5), kClear));
    // The focus went back to the test's own context.
    EXPECT_EQ(objc::send<CGContextRef>(objc::send<id>(classNamed("NSGraphicsContext"), "currentContext"_sel),
                                       "CGContext"_sel),
              cg());

    // Tinting as the kit does: the image copied in, then the colour over what it covers.
    id tinted = imageOfSize(10, 10);
    objc::send<void>(tinted, "lockFocus"_sel);
    objc::send<void>(image, "drawInRect:fromRect:operation:fraction:"_sel, NSMakeRect(0, 0, 10, 10),
                     NSZeroRect, NSCompositingOperationCopy, CGFloat(1));
    objc::send<void>(rgbColor(0, 0, 1), "set"_sel);
    NSRectFillUsingOperation(NSMakeRect(0, 0, 10, 10), NSCompositingOperationSourceAtop);
    objc::send<void>(tinted, "unlockFocus"_sel);
    const QImage tint = cocoa::toQImage(tinted, QSize(10, 10));
    EXPECT_TRUE(near(tint.pixelColor(2, 5), kBlue));
    EXPECT_TRUE(near(tint.pixelColor(7, 5), kClear));
    EXPECT_THROW(objc::send<void>(tinted, "unlockFocus"_sel), objc::Exception);
}

// A window that paints black, then fills itself with a pattern by NSRectFill (a copy), as a canvas
// fills its background.
class PatternWindow : public QWidget {
public:
    explicit PatternWindow(id pattern)
        : m_pattern(pattern) {
        resize(40, 40);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        CGContextRef cg = cocoa::makeCGContextForPainter(&painter, height(), false);
        {
            cocoa::GraphicsContextScope scope(cg, false);
            objc::send<void>(m_pattern, "set"_sel);
            NSRectFill(NSMakeRect(0, 0, width(), height()));
        }
        CGContextRelease(cg);
    }

private:
    id m_pattern;
};

// The dark appearance's checkerboard: a tile of faint white stays faint on an opaque window.
TEST_F(ImageTest, TranslucentTileStaysFaintAsAPatternOnAWindow) {
    id tile = imageOfSize(16, 16);
    objc::send<void>(tile, "lockFocus"_sel);
    objc::send<void>(rgbColor(1, 1, 1, 0.05), "set"_sel);
    NSRectFill(NSMakeRect(0, 0, 16, 16));
    objc::send<void>(tile, "unlockFocus"_sel);
    EXPECT_TRUE(near(cocoa::toQImage(tile, QSize(16, 16)).pixelColor(8, 8), QColor(255, 255, 255, 13), 2));

    PatternWindow window(objc::send<id>(classNamed("NSColor"), "colorWithPatternImage:"_sel, tile));
    const QImage shown = window.grab().toImage();
    EXPECT_TRUE(near(shown.pixelColor(20, 20), QColor(13, 13, 13), 3));
}

TEST_F(ImageTest, ZeroSizesFailClearly) {
    id empty = imageOfSize(0, 0);
    EXPECT_THROW(objc::send<void>(empty, "lockFocus"_sel), objc::Exception);
    EXPECT_FALSE(objc::send<BOOL>(empty, "isValid"_sel));
    EXPECT_EQ(objc::send<id>(empty, "TIFFRepresentation"_sel), nil);
    EXPECT_TRUE(cocoa::toQImage(halfRedImage(), QSize(0, 5)).isNull());
    EXPECT_THROW(objc::send<void>(halfRedImage(), "setSize:"_sel, NSMakeSize(-1, 4)), objc::Exception);
    id shrunk = halfRedImage();
    objc::send<void>(shrunk, "setSize:"_sel, NSMakeSize(0, 0));
    objc::send<void>(shrunk, "drawInRect:fromRect:operation:fraction:"_sel, NSMakeRect(0, 0, 40, 40),
                     NSZeroRect, NSCompositingOperationSourceOver, CGFloat(1));
    EXPECT_TRUE(near(pixel(5, 5), kClear));
    EXPECT_TRUE(cocoa::toQImage(shrunk, QSize(4, 4)).isNull());
}

TEST_F(ImageTest, DrawingScalesUprightWithTheFractionAndOperation) {
    // Top row red, bottom row blue.
    QImage source(2, 2, QImage::Format_ARGB32_Premultiplied);
    source.setPixelColor(0, 0, kRed);
    source.setPixelColor(1, 0, kRed);
    source.setPixelColor(0, 1, kBlue);
    source.setPixelColor(1, 1, kBlue);
    id image = cocoa::makeNSImage(source);
    objc::send<void>(image, "drawInRect:fromRect:operation:fraction:"_sel, NSMakeRect(0, 0, 20, 20),
                     NSZeroRect, NSCompositingOperationSourceOver, CGFloat(1));
    EXPECT_TRUE(near(pixel(10, 17), kRed));
    EXPECT_TRUE(near(pixel(10, 2), kBlue));
    EXPECT_TRUE(near(pixel(30, 10), kClear));
    // Half the fraction, half the alpha; the source rectangle picks the bottom row (y up).
    objc::send<void>(image, "drawInRect:fromRect:operation:fraction:"_sel, NSMakeRect(20, 20, 20, 20),
                     NSMakeRect(0, 0, 2, 1), NSCompositingOperationSourceOver, CGFloat(0.5));
    EXPECT_TRUE(near(pixel(30, 30), QColor(0, 0, 255, 128), 4));
    EXPECT_THROW(objc::send<void>(image, "drawInRect:fromRect:operation:fraction:"_sel,
                                  NSMakeRect(0, 0, 1, 1), NSZeroRect, NSCompositingOperation(40), CGFloat(1)),
                 objc::Exception);
}

TEST_F(ImageTest, BitmapsRoundTripThroughFileFormats) {
    QImage source = filled(6, 4, QColor(200, 40, 20));
    id rep = cocoa::makeBitmapImageRep(source);
    EXPECT_EQ(objc::send<NSInteger>(rep, "pixelsWide"_sel), 6);
    EXPECT_EQ(objc::send<NSInteger>(rep, "pixelsHigh"_sel), 4);
    id quality =
        cocoa::makeNSDictionary({ { nsString("NSImageCompressionFactor"), cocoa::makeNSNumber(0.9) } });
    struct Case {
        const char* name;
        NSBitmapImageFileType type;
        id properties;
        int tolerance;
    } cases[] = {
        { "PNG", NSBitmapImageFileTypePNG, nil, 0 },
        { "JPEG", NSBitmapImageFileTypeJPEG, quality, 8 },
        { "TIFF", NSBitmapImageFileTypeTIFF, nil, 0 },
        { "BMP", NSBitmapImageFileTypeBMP, nil, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        id data = objc::send<id>(rep, "representationUsingType:properties:"_sel, c.type, c.properties);
        ASSERT_NE(data, nil);
        id image = objc_autorelease(
            objc::send<id>(objc::send<id>(imageClass(), "alloc"_sel), "initWithData:"_sel, data));
        ASSERT_NE(image, nil);
        EXPECT_EQ(objc::send<NSSize>(image, "size"_sel), NSMakeSize(6, 4));
        EXPECT_TRUE(
            near(cocoa::toQImage(image, QSize(6, 4)).pixelColor(3, 2), QColor(200, 40, 20), c.tolerance));
    }
    EXPECT_EQ(
        objc::send<id>(rep, "representationUsingType:properties:"_sel, NSBitmapImageFileTypeJPEG2000, nil),
        nil);

    // Colours by pixel, rows top first.
    objc::send<void>(rep, "setColor:atX:y:"_sel, rgbColor(0, 0, 1), NSInteger(1), NSInteger(0));
    id color = objc::send<id>(rep, "colorAtX:y:"_sel, NSInteger(1), NSInteger(0));
    EXPECT_DOUBLE_EQ(objc::send<CGFloat>(color, "blueComponent"_sel), 1.0);
    EXPECT_EQ(objc::send<id>(rep, "colorAtX:y:"_sel, NSInteger(6), NSInteger(0)), nil);
    CGImageRef cgImage = objc::send<CGImageRef>(rep, "CGImage"_sel);
    EXPECT_EQ(CGImageGetWidth(cgImage), 6u);
}

TEST_F(ImageTest, FilesUrlsAndCopies) {
    const auto file = sandboxHome() / "picture.png";
    ASSERT_TRUE(filled(5, 3, kBlue).save(QString::fromStdString(file.string())));
    id url = objc::send<id>(classNamed("NSURL"), "fileURLWithPath:"_sel, cocoa::makeNSString(file.string()));
    id image = objc_autorelease(
        objc::send<id>(objc::send<id>(imageClass(), "alloc"_sel), "initWithContentsOfURL:"_sel, url));
    ASSERT_NE(image, nil);
    EXPECT_EQ(objc::send<NSSize>(image, "size"_sel), NSMakeSize(5, 3));
    id missing =
        objc::send<id>(classNamed("NSURL"), "fileURLWithPath:"_sel, nsString("/no/such/picture.png"));
    EXPECT_EQ(
        objc::send<id>(objc::send<id>(imageClass(), "alloc"_sel), "initWithContentsOfURL:"_sel, missing),
        nil);
    const auto text = sandboxHome() / "not-a-picture.png";
    std::FILE* out = std::fopen(text.c_str(), "w");
    std::fputs("hello", out);
    std::fclose(out);
    EXPECT_EQ(objc::send<id>(objc::send<id>(imageClass(), "alloc"_sel), "initWithContentsOfFile:"_sel,
                             cocoa::makeNSString(text.string())),
              nil);

    objc::send<void>(image, "setTemplate:"_sel, YES);
    id copy = objc_autorelease(objc::send<id>(image, "copy"_sel));
    EXPECT_TRUE(objc::send<BOOL>(copy, "isTemplate"_sel));
    objc::send<void>(copy, "setSize:"_sel, NSMakeSize(50, 30));
    EXPECT_EQ(objc::send<NSSize>(image, "size"_sel), NSMakeSize(5, 3));
    EXPECT_TRUE(near(cocoa::toQImage(copy, QSize(10, 6)).pixelColor(5, 3), kBlue));

    CGImageRef cgImage = objc::send<CGImageRef>(image, "CGImageForProposedRect:context:hints:"_sel,
                                                static_cast<NSRect*>(nullptr), nil, nil);
    ASSERT_NE(cgImage, nullptr);
    id fromCG = objc_autorelease(objc::send<id>(objc::send<id>(imageClass(), "alloc"_sel),
                                                "initWithCGImage:size:"_sel, cgImage, NSMakeSize(10, 6)));
    EXPECT_EQ(objc::send<NSSize>(fromCG, "size"_sel), NSMakeSize(10, 6));
    EXPECT_NE(objc::send<id>(fromCG, "TIFFRepresentation"_sel), nil);
}

// An SVG file is drawn at the size asked, not decoded at its own size and scaled: the edge between
// its halves stays sharp four times over. Damaged SVG gives no image.
TEST_F(ImageTest, SvgFilesDrawSharplyAtAnySize) {
    const auto load = [&](const char* name, const char* content) {
        const auto file = sandboxHome() / name;
        std::FILE* out = std::fopen(file.c_str(), "w");
        std::fputs(content, out);
        std::fclose(out);
        return objc_autorelease(objc::send<id>(objc::send<id>(imageClass(), "alloc"_sel),
                                               "initWithContentsOfFile:"_sel,
                                               cocoa::makeNSString(file.string())));
    };
    id image = load("halves.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50">
        <rect x="0" y="0" width="50" height="50" fill="#ff0000"/>
        <rect x="50" y="0" width="50" height="50" fill="#0000ff"/></svg>)");
    ASSERT_NE(image, nil);
    EXPECT_EQ(objc::send<NSSize>(image, "size"_sel), NSMakeSize(100, 50));
    const QImage pixels = cocoa::toQImage(image, QSize(400, 200));
    EXPECT_EQ(pixels.pixelColor(199, 100), QColor(255, 0, 0));
    EXPECT_EQ(pixels.pixelColor(200, 100), QColor(0, 0, 255));

    EXPECT_EQ(load("broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\"><rect"), nil);
    EXPECT_EQ(load("empty.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>"), nil);
}

} // namespace kivo::test

namespace {

// The monochrome caution icon was drawn in yellow: its palette never said it was monochrome.
TEST(DrawnIcons, MonochromeIconsAreDrawnInInkOnly) {
    const QImage mono =
        cocoa::drawing::drawnIcon(cocoa::drawing::DrawnShape::Caution, true).pixmap(32, 32).toImage();
    const QImage colour =
        cocoa::drawing::drawnIcon(cocoa::drawing::DrawnShape::Caution, false).pixmap(32, 32).toImage();
    const QColor monoFill = mono.pixelColor(8, 25);
    EXPECT_EQ(monoFill.red(), monoFill.green()) << "a monochrome icon has no hue";
    EXPECT_EQ(monoFill.green(), monoFill.blue());
    EXPECT_GT(colour.pixelColor(8, 25).red(), colour.pixelColor(8, 25).blue())
        << "the coloured one is yellow";
}

} // namespace
