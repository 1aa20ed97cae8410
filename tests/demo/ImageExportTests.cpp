// Rendering and writing an exported image: aspect-fit placement in pixels, the resolution and texts
// the file records, the progressive flag only for JPEG, the checks of sizes and resolution, and every
// format read back.

#include "demo/export/ImageExport.h"
#include "tests/demo/FilledImage.h"
#include "tests/kit/KitTest.h"

#include "bridge/core/CoreGraphics.h"
#include "bridge/support/SystemInfo.h"
#include "bridge/wrappers/NSDictionary.h"
#include "platform/cocoa/foundation/system/NSPathUtilities.h"
#include "platform/rendo/core/Exceptions.h"

#include <ImfRgbaFile.h>
#include <QFile>
#include <QImage>
#include <libheif/heif.h>
#include <tiffio.h>

#include <cmath>

namespace kivo::test {

namespace {

using rendo::New;
using rendo::Ref;

id redImage(double width, double height) {
    return filledImage(width, height, 1, 0, 0);
}

class ImageExportTest : public KitTest {
protected:
    // Renders the red image and writes it; the path written.
    std::string exportRed(double width, double height, const ImageExportSettings& settings,
                          const char* name) {
        const auto path = folder() / name;
        CGImageRef rendered = renderExportImage(redImage(width, height), settings);
        EXPECT_EQ(writeExportImage(rendered,
                                   New<rendo::FolderItem>(path.string(), rendo::PathModes::Native, false),
                                   settings),
                  ImageWriteResult::Written);
        CGImageRelease(rendered);
        return path.string();
    }

    static std::string bytesOf(const std::string& path) {
        QFile file(QString::fromStdString(path));
        file.open(QIODevice::ReadOnly);
        return file.readAll().toStdString();
    }
};

TEST_F(ImageExportTest, TheImageIsFittedAndCentredInPixels) {
    struct Case {
        const char* name;
        double imageWidth, imageHeight;
        std::int64_t width, height, dpi;
        // The first and last opaque rows and columns of the bitmap.
        int top, bottom, left, right;
    };
    const Case cases[] = {
        { "wide image in a square at 72 DPI", 200, 100, 100, 100, 72, 25, 74, 0, 99 },
        { "tall image in a square", 50, 100, 100, 100, 72, 0, 99, 25, 74 },
        { "square at 144 DPI fills 128 points", 64, 64, 256, 256, 144, 0, 255, 0, 255 },
        { "small square scaled up into a wide bitmap", 10, 10, 300, 100, 72, 0, 99, 100, 199 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageExportSettings settings;
        settings.width = c.width;
        settings.height = c.height;
        settings.dpiWidth = settings.dpiHeight = c.dpi;
        const QImage image(
            QString::fromStdString(exportRed(c.imageWidth, c.imageHeight, settings, "fit.png")));
        ASSERT_EQ(image.width(), c.width);
        ASSERT_EQ(image.height(), c.height);
        auto opaque = [&](int x, int y) { return qAlpha(image.pixel(x, y)) == 255; };
        const int midX = (c.left + c.right) / 2, midY = (c.top + c.bottom) / 2;
        EXPECT_TRUE(opaque(midX, c.top));
        EXPECT_TRUE(opaque(midX, c.bottom));
        EXPECT_TRUE(opaque(c.left, midY));
        EXPECT_TRUE(opaque(c.right, midY));
        EXPECT_EQ(qRed(image.pixel(midX, midY)), 255);
        // Past the drawn edges the bitmap stays clear, or the edge is the bitmap's own.
        auto clear = [&](int x, int y) { return !image.valid(x, y) || qAlpha(image.pixel(x, y)) == 0; };
        EXPECT_TRUE(clear(midX, c.top - 1));
        EXPECT_TRUE(clear(midX, c.bottom + 1));
        EXPECT_TRUE(clear(c.left - 1, midY));
        EXPECT_TRUE(clear(c.right + 1, midY));
    }
}

TEST_F(ImageExportTest, FilesRecordTheResolutionAndJPEGAloneIsProgressive) {
    ImageExportSettings settings;
    settings.dpiWidth = 144;
    settings.dpiHeight = 300;
    settings.progressive = true;
    settings.format = "public.png";
    const QImage png(QString::fromStdString(exportRed(64, 64, settings, "dpi.png")));
    EXPECT_NEAR(png.dotsPerMeterX() * 0.0254, 144, 0.5);
    EXPECT_NEAR(png.dotsPerMeterY() * 0.0254, 300, 0.5);
    EXPECT_EQ(bridge::NSDictionary(imageExportProperties(settings)).value("{JFIF}"), rendo::Variant());

    settings.format = "public.jpeg";
    const std::string jpeg = exportRed(64, 64, settings, "progressive.jpg");
    const std::string bytes = bytesOf(jpeg);
    EXPECT_NE(bytes.find("\xFF\xC2"), std::string::npos) << "a progressive frame";
    EXPECT_NEAR(QImage(QString::fromStdString(jpeg)).dotsPerMeterX() * 0.0254, 144, 0.5);
    settings.progressive = false;
    EXPECT_EQ(bytesOf(exportRed(64, 64, settings, "baseline.jpg")).find("\xFF\xC2"), std::string::npos);
}

TEST_F(ImageExportTest, TiffCarriesTheApplicationsTextsAndResolution) {
    ImageExportSettings settings;
    settings.format = "public.tiff";
    settings.dpiWidth = settings.dpiHeight = 144;
    settings.bitsPerComponent = 16;
    const std::string path = exportRed(40, 40, settings, "texts.tif");
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    ASSERT_NE(tiff, nullptr);
    auto text = [&](ttag_t tag) {
        char* value = nullptr;
        return TIFFGetField(tiff, tag, &value) == 1 && value ? std::string(value) : std::string();
    };
    const auto app = rendo::App();
    const std::string fullName = Foundation::textOf(NSFullUserName()).str();
    EXPECT_EQ(text(TIFFTAG_SOFTWARE),
              (KIVO::infoLocalizedAppName(app) + " " + KIVO::infoVersionString(app)).str());
    EXPECT_EQ(text(TIFFTAG_HOSTCOMPUTER), KIVO::infoOSVersion(app).str());
    EXPECT_EQ(text(TIFFTAG_ARTIST), fullName);
    EXPECT_EQ(text(TIFFTAG_COPYRIGHT), "\u00a9" + std::to_string(rendo::Date().Year()) + " " + fullName);
    float resolution = 0;
    uint16_t bits = 0;
    TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &resolution);
    TIFFGetField(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    EXPECT_FLOAT_EQ(resolution, 144);
    EXPECT_EQ(bits, 16);
    TIFFClose(tiff);
}

TEST_F(ImageExportTest, EveryFormatAndColourSpaceDecodes) {
    struct Case {
        const char* format;
        const char* colorSpace;
        std::int64_t bits;
        const char* name;
    };
    const Case cases[] = {
        { "public.png", "kCGColorSpaceDisplayP3", 16, "p3.png" },
        { "public.jpeg", "kCGColorSpaceAdobeRGB1998", 8, "adobe.jpg" },
        { "public.tiff", "kCGColorSpaceGenericGrayGamma2_2", 16, "grey.tif" },
        { "public.heic", "kCGColorSpaceITUR_2020", 8, "uhd.heic" },
        { "com.ilm.openexr-image", "kCGColorSpaceSRGB", 32, "float.exr" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImageExportSettings settings;
        settings.format = c.format;
        settings.colorSpaceName = c.colorSpace;
        settings.bitsPerComponent = c.bits;
        settings.width = 48;
        settings.height = 32;
        const std::string path = exportRed(10, 10, settings, c.name);
        int width = 0, height = 0;
        if (std::string(c.format) == "public.heic") {
            heif_context* context = heif_context_alloc();
            heif_image_handle* handle = nullptr;
            if (!heif_context_read_from_file(context, path.c_str(), nullptr).code &&
                !heif_context_get_primary_image_handle(context, &handle).code) {
                width = heif_image_handle_get_width(handle);
                height = heif_image_handle_get_height(handle);
                heif_image_handle_release(handle);
            }
            heif_context_free(context);
        } else if (std::string(c.format) == "com.ilm.openexr-image") {
            Imf::RgbaInputFile file(path.c_str());
            width = file.dataWindow().max.x - file.dataWindow().min.x + 1;
            height = file.dataWindow().max.y - file.dataWindow().min.y + 1;
        } else {
            const QImage image(QString::fromStdString(path));
            width = image.width();
            height = image.height();
        }
        EXPECT_EQ(width, 48);
        EXPECT_EQ(height, 32);
    }
}

TEST_F(ImageExportTest, UnusableSizesAreNamedBeforeRendering) {
    struct Case {
        std::int64_t width, height, dpiWidth, dpiHeight;
        double imageWidth;
        const char* named;
    };
    const Case cases[] = {
        { 0, 128, 72, 72, 10, "width of 0 pixels" },
        { 128, -3, 72, 72, 10, "height of -3 pixels" },
        { 16385, 128, 72, 72, 10, "width of 16385 pixels" },
        { 128, 128, 0, 72, 10, "horizontal resolution of 0 DPI" },
        { 128, 128, 72, -1, 10, "vertical resolution of -1 DPI" },
        { 128, 128, 72, 72, 0, "image of 0 by 10 points" },
        { 16384, 1, 1, 1, 10, "" },
    };
    for (const Case& c : cases) {
        ImageExportSettings settings;
        settings.width = c.width;
        settings.height = c.height;
        settings.dpiWidth = c.dpiWidth;
        settings.dpiHeight = c.dpiHeight;
        id image = redImage(std::max(c.imageWidth, 1.0), 10);
        objc::send<void>(image, "setSize:"_sel, NSMakeSize(c.imageWidth, 10));
        const rendo::String found = imageExportProblem(settings, image);
        if (*c.named) {
            EXPECT_NE(found.str().find(c.named), std::string::npos) << found.str();
        } else
            EXPECT_TRUE(found.IsEmpty()) << found.str();
    }
    ImageExportSettings refused;
    refused.colorSpaceName = "kCGColorSpaceNoSuchSpace";
    EXPECT_THROW(renderExportImage(redImage(10, 10), refused), rendo::NilObjectException);
}

} // namespace

} // namespace kivo::test
