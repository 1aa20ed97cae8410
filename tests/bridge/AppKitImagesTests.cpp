#include "bridge/appkit/AppKitImages.h"
#include "platform/cocoa/appkit/drawing/DrawingQt.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/cocoa/foundation/system/NSBundle.h"
#include "platform/rendo/core/Exceptions.h"
#include "tests/bridge/BridgeTest.h"

#include <QImage>

#include <fstream>
#include <functional>
#include <tuple>

namespace kivo::test {
namespace {

namespace fs = std::filesystem;

using ImageLookup = id (*)(const rendo::String&);

class AppKitImagesTest : public BridgeTest {
protected:
    ~AppKitImagesTest() override {
        cocoa::setMainBundleForTesting({});
        cocoa::resetReportedOSVersion();
    }

    // A PNG of the size, filled with the colour, written to the path.
    static void writePNG(const fs::path& path, QSize size, QColor fill) {
        fs::create_directories(path.parent_path());
        QImage image(size, QImage::Format_ARGB32);
        image.fill(fill);
        ASSERT_TRUE(image.save(QString::fromStdString(path.string()), "PNG"));
    }
};

id imageNamed(const char* name) {
    return objc::send<id>(AppKit::NSImageClass, "imageNamed:"_sel, ns(name));
}

NSSize sizeOf(id image) {
    return objc::send<NSSize>(image, "size"_sel);
}

// The image's real pixels, one per point.
QImage pixelsOf(id image) {
    const NSSize size = sizeOf(image);
    return cocoa::toQImage(image, QSize(int(size.width), int(size.height)));
}

// An image of `size` points whose pixels `paint` fills, starting from transparency.
id imageOf(QSize size, const std::function<void(QImage&)>& paint) {
    QImage pixels(size, QImage::Format_ARGB32);
    pixels.fill(Qt::transparent);
    paint(pixels);
    return cocoa::makeNSImage(pixels);
}

TEST_F(AppKitImagesTest, ByNameTriesNamePathsAndConstantsInTurn) {
    const fs::path png = folder() / "picture.png";
    writePNG(png, QSize(20, 10), Qt::red);
    writePNG(folder() / "bundle" / "icons" / "dot.png", QSize(6, 4), Qt::blue);
    cocoa::setMainBundleForTesting(folder() / "bundle");
    id registered = imageOf(QSize(3, 3), [](QImage& image) { image.fill(Qt::green); });
    ASSERT_TRUE(objc::send<BOOL>(registered, "setName:"_sel, ns("NSKivoProbeTemplate")));
    // The constant's own name is no image name, so the constant decides.
    ASSERT_EQ(imageNamed("NSImageNameHomeTemplate"), nil);

    for (ImageLookup lookup : { &AppKit::NSImageFromName, &AppKit::NSImage_withName }) {
        EXPECT_EQ(lookup("NSFolder"), imageNamed("NSFolder"));
        id fromPath = lookup(png.string());
        ASSERT_NE(fromPath, nil);
        EXPECT_EQ(sizeOf(fromPath).width, 20);
        EXPECT_EQ(lookup((folder() / "missing.png").string()), nil);
        id fromBundle = lookup("icons/dot.png");
        ASSERT_NE(fromBundle, nil);
        EXPECT_EQ(sizeOf(fromBundle).width, 6);
        EXPECT_EQ(lookup("icons/none.png"), nil);
        id home = lookup("NSImageNameHomeTemplate");
        EXPECT_NE(home, nil);
        EXPECT_EQ(home, imageNamed("NSHomeTemplate"));
        EXPECT_EQ(lookup("NSImageNameKivoProbeTemplate"), registered) << "not exported: the name spelled out";
        EXPECT_EQ(lookup("NSImageNameNoSuchThing"), nil);
        // A font weight is an AppKit constant too, but a number: reading it as a name crashed.
        EXPECT_EQ(lookup("NSFontWeightBold"), nil);
    }
    EXPECT_TRUE(logLines().empty());
    objc::send<BOOL>(registered, "setName:"_sel, nil); // the name is free again for a repeat
}

// Each function asks once per process, so both answers are seen in one test: the older function
// first asks on a system with symbols, the newer one on a system without.
TEST_F(AppKitImagesTest, SymbolsOrFallbacksDecidedOncePerFunction) {
    id fallback = imageNamed("NSFolder");
    ASSERT_NE(fallback, nil);

    id symbol = AppKit::NSImageWithSymbolNameAndFallBack("folder", "Folder", "NSFolder");
    ASSERT_NE(symbol, nil);
    EXPECT_NE(symbol, fallback);
    EXPECT_TRUE(objc::send<BOOL>(symbol, "isTemplate"_sel));
    EXPECT_EQ(AppKit::NSImageWithSymbolNameAndFallBack("no.such.symbol", "", "NSFolder"), nil)
        << "an unknown symbol does not fall back";

    cocoa::setReportedOSVersion(10, 15);
    EXPECT_EQ(AppKit::NSImage_withSymbolNameAndFallBack("folder", "Folder", "NSFolder"), fallback);
    EXPECT_EQ(AppKit::NSImage_withSymbolNameAndFallBack("no.such.symbol", "", "NSFolder"), fallback);
    EXPECT_NE(AppKit::NSImageWithSymbolNameAndFallBack("folder", "Folder", "NSFolder"), fallback)
        << "the older function keeps its first answer";

    cocoa::resetReportedOSVersion();
    EXPECT_EQ(AppKit::NSImage_withSymbolNameAndFallBack("folder", "Folder", "NSFolder"), fallback)
        << "the newer function keeps its first answer";
}

TEST_F(AppKitImagesTest, ClassicCodesWithOrWithoutQuotesGiveTheSameIcon) {
    const QImage expected = pixelsOf(AppKit::NSImageForFileType("'fldr'"));
    ASSERT_FALSE(expected.isNull());
    for (id icon : { AppKit::NSImageForClassicIcon("fldr"), AppKit::NSImageForClassicIcon("'fldr'"),
                     AppKit::NSImage_withClassicIcon("fldr"), AppKit::NSImage_withClassicIcon("'fldr'") })
        EXPECT_EQ(pixelsOf(icon), expected);
    EXPECT_NE(pixelsOf(AppKit::NSImageForClassicIcon("TEXT")), expected);
}

// The codes of folders, disks and places each have an icon of their own, never the generic document.
TEST_F(AppKitImagesTest, ClassicCodesOfPlacesAreNotTheGenericDocument) {
    const QImage generic = pixelsOf(AppKit::NSImageForClassicIcon("zzzz"));
    ASSERT_FALSE(generic.isNull());
    for (const char* code : { "stop", "hdsk", "flpy", "desk", "cddr", "rmov", "dbox", "ufld", "wfld", "apps",
                              "docs", "pubf", "macs", "tLib", "tDwn", "rcnt" }) {
        const QImage icon = pixelsOf(AppKit::NSImageForClassicIcon(code));
        EXPECT_FALSE(icon.isNull()) << code;
        EXPECT_NE(icon, generic) << code;
    }
}

TEST_F(AppKitImagesTest, FileTypesHaveWorkspaceIcons) {
    for (const char* type : { "txt", "public.folder", "'docu'" }) {
        id icon = AppKit::NSImageForFileType(type);
        ASSERT_TRUE(isKindOf(icon, "NSImage")) << type;
        EXPECT_EQ(sizeOf(icon).width, 32) << type;
    }
}

TEST_F(AppKitImagesTest, ApplicationsByBundleIdentifierOrALogLine) {
    const fs::path bundle = folder() / "Probe.app";
    fs::create_directories(bundle / "Contents");
    std::ofstream(bundle / "Contents" / "Info.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>CFBundleIdentifier</key><string>com.example.probe</string></dict></plist>\n";
    cocoa::setMainBundleForTesting(bundle);
    for (ImageLookup lookup : { &AppKit::NSImageForBundleIdentifier, &AppKit::NSImage_withBundleIdentifier })
        EXPECT_TRUE(isKindOf(lookup("com.example.probe"), "NSImage"));
    EXPECT_TRUE(logLines().empty());

    EXPECT_EQ(AppKit::NSImageForBundleIdentifier("com.example.none"), nil);
    EXPECT_EQ(AppKit::NSImage_withBundleIdentifier("com.example.none"), nil);
    EXPECT_EQ(logLines(), (std::vector<std::string> {
                              "AppKit.NSImageForBundleIdentifier no URL for the bundleIdentifier: "
                              "\"com.example.none\".",
                              "AppKit.NSImage_withBundleIdentifier no URL for the bundleIdentifier: "
                              "\"com.example.none\"." }));
}

TEST_F(AppKitImagesTest, FilesAndPathsGiveImagesOrNil) {
    const fs::path png = folder() / "picture.png";
    writePNG(png, QSize(12, 8), Qt::red);
    const fs::path notImage = folder() / "notes.txt";
    std::ofstream(notImage) << "no image";

    EXPECT_EQ(sizeOf(AppKit::NSImageFromFile(rendo::New<rendo::FolderItem>(png.string()))).width, 12);
    EXPECT_EQ(sizeOf(AppKit::NSImage_withPath(png.string())).height, 8);
    EXPECT_EQ(AppKit::NSImageFromFile(rendo::New<rendo::FolderItem>(notImage.string())), nil);
    EXPECT_EQ(AppKit::NSImage_withPath((folder() / "missing.png").string()), nil);
    EXPECT_THROW(AppKit::NSImageFromFile(nullptr), rendo::NilObjectException);
}

TEST_F(AppKitImagesTest, ScalingFitsTheBoxKeepingTheAspectRatio) {
    struct Case {
        NSSize image, box, expected;
    };
    const Case cases[] = {
        { { 100, 50 }, { 64, 64 }, { 64, 32 } },
        { { 16, 16 }, { 64, 32 }, { 32, 32 } },
    };
    for (const Case& c : cases) {
        id image = imageOf(QSize(int(c.image.width), int(c.image.height)), [](QImage&) {});
        AppKit::NSImageScaleToSize(image, c.box.width, c.box.height);
        EXPECT_EQ(sizeOf(image).width, c.expected.width);
        EXPECT_EQ(sizeOf(image).height, c.expected.height);
    }
}

// No fitting size exists, so the call fails instead of storing a size made of a division by zero.
TEST_F(AppKitImagesTest, ScalingWithAZeroLengthFailsClearly) {
    id flat = objc::send<id>(objc::send<id>(objc::send<id>(AppKit::NSImageClass, "alloc"_sel),
                                            "initWithSize:"_sel, NSMakeSize(0, 10)),
                             "autorelease"_sel);
    id square = imageOf(QSize(10, 10), [](QImage&) {});
    const std::tuple<id, double, double> cases[] = { { flat, 64, 64 }, { square, 0, 64 }, { square, 64, 0 } };
    for (const auto& [image, width, height] : cases) {
        const NSSize before = sizeOf(image);
        try {
            AppKit::NSImageScaleToSize(image, width, height);
            ADD_FAILURE() << "no exception for " << width << " x " << height;
        } catch (const rendo::InvalidArgumentException& failure) {
            EXPECT_NE(failure.Message().str().find("every length must be above zero"), std::string::npos);
        }
        EXPECT_EQ(sizeOf(image).width, before.width);
        EXPECT_EQ(sizeOf(image).height, before.height);
    }
}

TEST_F(AppKitImagesTest, CloneOfATemplateIsATemplateWithItsOwnSize) {
    id source = imageOf(QSize(20, 10), [](QImage& image) { image.fill(Qt::black); });
    objc::send<void>(source, "setTemplate:"_sel, BOOL(YES));
    id clone = AppKit::NSImageClone(source);

    EXPECT_NE(clone, source);
    EXPECT_TRUE(objc::send<BOOL>(clone, "isTemplate"_sel));
    id reps = objc::send<id>(clone, "representations"_sel);
    ASSERT_EQ(objc::send<NSUInteger>(reps, "count"_sel), 1U);
    EXPECT_EQ(
        objc::send<id>(reps, "objectAtIndex:"_sel, NSUInteger(0)),
        objc::send<id>(objc::send<id>(source, "representations"_sel), "objectAtIndex:"_sel, NSUInteger(0)));
    objc::send<void>(clone, "setSize:"_sel, NSMakeSize(40, 20));
    EXPECT_EQ(sizeOf(source).width, 20);
    EXPECT_EQ(pixelsOf(clone).pixelColor(5, 5), QColor(Qt::black));
}

TEST_F(AppKitImagesTest, ColorizePaintsTheGlyphAndKeepsTransparency) {
    id glyph = imageOf(QSize(16, 16), [](QImage& image) {
        for (int y = 4; y < 12; ++y)
            for (int x = 4; x < 12; ++x)
                image.setPixelColor(x, y, Qt::black);
    });
    id red = objc::send<id>(AppKit::NSColorClass, "colorWithSRGBRed:green:blue:alpha:"_sel, CGFloat(1),
                            CGFloat(0), CGFloat(0), CGFloat(1));
    const QImage pixels = pixelsOf(AppKit::NSImageColorize(glyph, red));

    ASSERT_EQ(pixels.size(), QSize(16, 16));
    EXPECT_EQ(pixels.pixelColor(8, 8), QColor(255, 0, 0));
    for (QPoint corner : { QPoint(0, 0), QPoint(15, 0), QPoint(0, 15), QPoint(15, 15) })
        EXPECT_EQ(pixels.pixelColor(corner).alpha(), 0) << corner.x() << "," << corner.y();
    EXPECT_EQ(pixelsOf(glyph).pixelColor(8, 8), QColor(Qt::black)) << "the source stays as it was";
}

TEST_F(AppKitImagesTest, StampStretchesTheOverlayOverTheWholeImage) {
    id base = imageOf(QSize(128, 128), [](QImage& image) { image.fill(Qt::blue); });
    // Left half red, right half green, so its stretch shows in the result.
    id overlay = imageOf(QSize(16, 16), [](QImage& image) {
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                image.setPixelColor(x, y, x < 8 ? QColor(Qt::red) : QColor(Qt::green));
    });
    const QImage pixels = pixelsOf(AppKit::NSImage_stamp(base, overlay));

    ASSERT_EQ(pixels.size(), QSize(128, 128));
    for (int y : { 1, 64, 126 }) {
        EXPECT_EQ(pixels.pixelColor(1, y), QColor(Qt::red)) << y;
        EXPECT_EQ(pixels.pixelColor(40, y), QColor(Qt::red)) << y;
        EXPECT_EQ(pixels.pixelColor(88, y), QColor(Qt::green)) << y;
        EXPECT_EQ(pixels.pixelColor(126, y), QColor(Qt::green)) << y;
    }
}

} // namespace
} // namespace kivo::test
