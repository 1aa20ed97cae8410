// Images written by ImageIO's destinations and read back with the format libraries themselves:
// every writable format decodes, TIFF tags and JPEG EXIF hold the "{TIFF}" fields, files name their
// colour space by its profile, and what a format cannot hold is converted.

#include "tests/cocoa/graphics/GraphicsTest.h"

#include "platform/cocoa/imageio/ImageIO.h"
#include "tests/support/Harness.h"

#include <ImfArray.h>
#include <ImfChannelList.h>
#include <ImfRgbaFile.h>
#include <ImfStandardAttributes.h>
#include <lcms2.h>
#include <libexif/exif-data.h>
#include <libexif/exif-loader.h>
#include <libheif/heif.h>
#include <tiffio.h>

#include <QFile>
#include <QImageReader>

#include <cstdio>
#include <jpeglib.h>
#include <set>

namespace kivo::test {

namespace {

id dictionaryOf(std::initializer_list<std::pair<const char*, id>> entries) {
    id dictionary =
        objc::send<id>(reinterpret_cast<id>(objc_lookUpClass("NSMutableDictionary")), "dictionary"_sel);
    for (const auto& [key, value] : entries)
        objc::send<void>(dictionary, "setObject:forKey:"_sel, value, cocoa::makeNSString(key));
    return dictionary;
}

id exportProperties(double dpi, bool progressive) {
    id tiff = dictionaryOf({ { "Software", cocoa::makeNSString("KIVO 2.1 (7)") },
                             { "HostComputer", cocoa::makeNSString("Version 11.7") },
                             { "Artist", cocoa::makeNSString("Ada Lovelace") },
                             { "Copyright", cocoa::makeNSString("\u00a9 2026 Ada Lovelace") } });
    return dictionaryOf(
        { { kCGImageDestinationLossyCompressionQuality, cocoa::makeNSNumber(0.9) },
          { kCGImagePropertyTIFFDictionary, tiff },
          { kCGImagePropertyDPIWidth, cocoa::makeNSNumber(dpi) },
          { kCGImagePropertyDPIHeight, cocoa::makeNSNumber(dpi) },
          { kCGImagePropertyJFIFDictionary,
            dictionaryOf({ { kCGImagePropertyJFIFIsProgressive, cocoa::makeNSNumber(progressive) } }) } });
}

// A 32 x 16 bitmap in the named space: opaque red on the left half, opaque blue on the right (grey
// spaces: black and white).
ContextPtr halvesContext(const char* spaceName, std::size_t bits, bool alpha = true) {
    SpacePtr space = namedSpace(spaceName);
    const bool grey = CGColorSpaceGetModel(space.get()) == kCGColorSpaceModelMonochrome;
    CGBitmapInfo info = alpha  ? kCGImageAlphaPremultipliedLast
                        : grey ? kCGImageAlphaNone
                               : kCGImageAlphaNoneSkipLast;
    if (bits == 32)
        info |= kCGBitmapFloatComponents | kCGBitmapByteOrder32Little;
    else if (bits == 16)
        info |= kCGBitmapByteOrder16Little;
    ContextPtr context(CGBitmapContextCreate(nullptr, 32, 16, bits, 0, space.get(), info));
    EXPECT_NE(context, nullptr) << spaceName << " " << bits;
    if (!context)
        return context;
    CGContextSetRGBFillColor(context.get(), grey ? 0 : 1, 0, 0, 1);
    CGContextFillRect(context.get(), CGRectMake(0, 0, 16, 16));
    CGContextSetRGBFillColor(context.get(), grey ? 1 : 0, grey ? 1 : 0, 1, 1);
    CGContextFillRect(context.get(), CGRectMake(16, 0, 16, 16));
    return context;
}

class ImageWriterTest : public GraphicsTest {
protected:
    std::string write(CGContextRef context, const char* type, const char* name, id properties) {
        ImagePtr image(CGBitmapContextCreateImage(context));
        const std::string path = (sandboxHome() / name).string();
        CGImageDestinationRef destination =
            CGImageDestinationCreateWithURL(cocoa::makeNSString(path), cocoa::makeNSString(type), 1, nil);
        EXPECT_NE(destination, nullptr) << type;
        if (!destination)
            return path;
        CGImageDestinationAddImage(destination, image.get(), properties);
        EXPECT_TRUE(CGImageDestinationFinalize(destination)) << type;
        objc_release(cocoa::asId(destination));
        return path;
    }
};

// The left and right pixels of the middle row, decoded by the format's own library.
std::pair<QColor, QColor> halvesOfHEIC(const std::string& path) {
    heif_context* context = heif_context_alloc();
    heif_image_handle* handle = nullptr;
    heif_image* image = nullptr;
    std::pair<QColor, QColor> halves;
    if (!heif_context_read_from_file(context, path.c_str(), nullptr).code &&
        !heif_context_get_primary_image_handle(context, &handle).code &&
        !heif_decode_image(handle, &image, heif_colorspace_RGB, heif_chroma_interleaved_RGB, nullptr).code) {
        int stride = 0;
        const uint8_t* plane = heif_image_get_plane_readonly(image, heif_channel_interleaved, &stride);
        const uint8_t* row = plane + 8 * stride;
        halves = { QColor(row[3 * 4], row[3 * 4 + 1], row[3 * 4 + 2]),
                   QColor(row[3 * 28], row[3 * 28 + 1], row[3 * 28 + 2]) };
        heif_image_release(image);
    }
    heif_image_handle_release(handle);
    heif_context_free(context);
    return halves;
}

std::pair<QColor, QColor> halvesOfEXR(const std::string& path) {
    Imf::RgbaInputFile file(path.c_str());
    const Imath::Box2i window = file.dataWindow();
    const int width = window.max.x - window.min.x + 1;
    Imf::Array2D<Imf::Rgba> pixels(window.max.y - window.min.y + 1, width);
    file.setFrameBuffer(&pixels[0][0] - window.min.x - window.min.y * width, 1, width);
    file.readPixels(window.min.y, window.max.y);
    auto colour = [](const Imf::Rgba& p) {
        return QColor::fromRgbF(float(p.r), float(p.g), float(p.b), float(p.a));
    };
    return { colour(pixels[8][4]), colour(pixels[8][28]) };
}

std::pair<QColor, QColor> halvesOfQt(const std::string& path) {
    QImage image(QString::fromStdString(path));
    return { image.pixelColor(4, 8), image.pixelColor(28, 8) };
}

// Formats that hold colour decode to the colours drawn; the others (bitmaps of one bit or grey, icon
// containers of fixed sizes) still decode.
TEST_F(ImageWriterTest, EveryWritableFormatDecodesToWhatWasDrawn) {
    const std::set<std::string> colourless { "public.pbm", "public.pgm", "public.xbitmap-image",
                                             "com.apple.icns", "com.microsoft.ico" };
    id types = CGImageDestinationCopyTypeIdentifiers();
    for (const char* type :
         { "public.png", "public.jpeg", "public.tiff", "public.heic", "com.ilm.openexr-image" })
        EXPECT_TRUE(objc::send<BOOL>(types, "containsObject:"_sel, cocoa::makeNSString(type))) << type;
    const NSUInteger count = objc::send<NSUInteger>(types, "count"_sel);
    for (NSUInteger i = 0; i < count; ++i) {
        const std::string type = cocoa::toStdString(objc::send<id>(types, "objectAtIndex:"_sel, i));
        ContextPtr context = halvesContext(kCGColorSpaceSRGB, 8);
        const std::string path =
            write(context.get(), type.c_str(), ("halves-" + type).c_str(), exportProperties(72, false));
        if (colourless.contains(type)) {
            EXPECT_FALSE(QImage(QString::fromStdString(path)).isNull()) << type;
            continue;
        }
        const auto [left, right] = type == "public.heic"             ? halvesOfHEIC(path)
                                   : type == "com.ilm.openexr-image" ? halvesOfEXR(path)
                                                                     : halvesOfQt(path);
        EXPECT_TRUE(near(left, kRed, 12)) << type;
        EXPECT_TRUE(near(right, kBlue, 12)) << type;
    }
    objc_release(types);
}

std::string tiffText(TIFF* tiff, ttag_t tag) {
    const char* text = nullptr;
    return TIFFGetField(tiff, tag, &text) == 1 && text ? text : "";
}

std::string descriptionOf(const void* profile, std::size_t size) {
    cmsHPROFILE opened = cmsOpenProfileFromMem(profile, cmsUInt32Number(size));
    if (!opened)
        return "(no profile)";
    char text[256] = {};
    cmsGetProfileInfoASCII(opened, cmsInfoDescription, "en", "US", text, sizeof text);
    cmsCloseProfile(opened);
    return text;
}

struct TiffCase {
    const char* space;
    std::size_t bits;
    uint16_t photometric;
    uint16_t sampleFormat;
    const char* profile;
};

TEST_F(ImageWriterTest, TiffKeepsDepthAlphaTagsResolutionAndProfile) {
    const TiffCase cases[] = {
        { kCGColorSpaceSRGB, 8, PHOTOMETRIC_RGB, SAMPLEFORMAT_UINT, "sRGB IEC61966-2.1" },
        { kCGColorSpaceDCIP3, 16, PHOTOMETRIC_RGB, SAMPLEFORMAT_UINT, "DCI-P3" },
        { kCGColorSpaceITUR_2020, 32, PHOTOMETRIC_RGB, SAMPLEFORMAT_IEEEFP, "ITU-R BT.2020" },
        { kCGColorSpaceGenericGrayGamma2_2, 16, PHOTOMETRIC_MINISBLACK, SAMPLEFORMAT_UINT,
          "Generic Gray Gamma 2.2 Profile" },
        { kCGColorSpaceGenericGrayGamma2_2, 32, PHOTOMETRIC_MINISBLACK, SAMPLEFORMAT_IEEEFP,
          "Generic Gray Gamma 2.2 Profile" },
    };
    for (const TiffCase& c : cases) {
        SCOPED_TRACE(std::string(c.space) + " " + std::to_string(c.bits));
        ContextPtr context = halvesContext(c.space, c.bits);
        const std::string path =
            write(context.get(), "public.tiff", "tags.tif", exportProperties(144, false));
        TIFF* tiff = TIFFOpen(path.c_str(), "r");
        ASSERT_NE(tiff, nullptr);
        uint16_t bits = 0, photometric = 0, format = 0, unit = 0, extraCount = 0;
        uint16_t* extra = nullptr;
        float xResolution = 0, yResolution = 0;
        TIFFGetField(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
        TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
        TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &format);
        TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extraCount, &extra);
        TIFFGetField(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
        TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &xResolution);
        TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &yResolution);
        EXPECT_EQ(bits, c.bits);
        EXPECT_EQ(photometric, c.photometric);
        EXPECT_EQ(format, c.sampleFormat);
        ASSERT_EQ(extraCount, 1);
        EXPECT_EQ(extra[0], EXTRASAMPLE_ASSOCALPHA);
        EXPECT_EQ(unit, RESUNIT_INCH);
        EXPECT_FLOAT_EQ(xResolution, 144);
        EXPECT_FLOAT_EQ(yResolution, 144);
        EXPECT_EQ(tiffText(tiff, TIFFTAG_SOFTWARE), "KIVO 2.1 (7)");
        EXPECT_EQ(tiffText(tiff, TIFFTAG_HOSTCOMPUTER), "Version 11.7");
        EXPECT_EQ(tiffText(tiff, TIFFTAG_ARTIST), "Ada Lovelace");
        EXPECT_EQ(tiffText(tiff, TIFFTAG_COPYRIGHT), "\u00a9 2026 Ada Lovelace");
        uint32_t profileSize = 0;
        void* profile = nullptr;
        ASSERT_EQ(TIFFGetField(tiff, TIFFTAG_ICCPROFILE, &profileSize, &profile), 1);
        EXPECT_EQ(descriptionOf(profile, profileSize), c.profile);
        TIFFClose(tiff);
    }
}

std::string exifText(ExifData* data, ExifTag tag) {
    ExifEntry* entry = exif_content_get_entry(data->ifd[EXIF_IFD_0], tag);
    return entry ? std::string(reinterpret_cast<const char*>(entry->data), entry->size ? entry->size - 1 : 0)
                 : "";
}

struct JpegFacts {
    bool progressive = false;
    UINT16 xDensity = 0;
    UINT8 densityUnit = 0;
    int components = 0;
    std::string profile;
};

JpegFacts readJpeg(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    jpeg_decompress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    JpegFacts facts {
        bool(info.progressive_mode), info.X_density, info.density_unit, info.num_components, {}
    };
    JOCTET* profile = nullptr;
    unsigned int size = 0;
    if (jpeg_read_icc_profile(&info, &profile, &size)) {
        facts.profile = descriptionOf(profile, size);
        std::free(profile);
    }
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return facts;
}

TEST_F(ImageWriterTest, JpegCarriesExifJfifAndProfile) {
    for (bool progressive : { false, true }) {
        ContextPtr context = halvesContext(kCGColorSpaceGenericRGB, 8);
        const std::string path =
            write(context.get(), "public.jpeg", "exif.jpg", exportProperties(144, progressive));
        const JpegFacts facts = readJpeg(path);
        EXPECT_EQ(facts.progressive, progressive);
        EXPECT_EQ(facts.densityUnit, 1);
        EXPECT_EQ(facts.xDensity, 144);
        EXPECT_EQ(facts.components, 3) << "alpha composited away";
        EXPECT_EQ(facts.profile, "Generic RGB Profile");

        ExifLoader* loader = exif_loader_new();
        exif_loader_write_file(loader, path.c_str());
        ExifData* exif = exif_loader_get_data(loader);
        exif_loader_unref(loader);
        ASSERT_NE(exif, nullptr);
        EXPECT_EQ(exifText(exif, EXIF_TAG_SOFTWARE), "KIVO 2.1 (7)");
        EXPECT_EQ(exifText(exif, EXIF_TAG_ARTIST), "Ada Lovelace");
        EXPECT_EQ(exifText(exif, EXIF_TAG_COPYRIGHT), "\u00a9 2026 Ada Lovelace");
        ExifEntry* resolution = exif_content_get_entry(exif->ifd[EXIF_IFD_0], EXIF_TAG_X_RESOLUTION);
        ASSERT_NE(resolution, nullptr);
        const ExifRational dpi = exif_get_rational(resolution->data, exif_data_get_byte_order(exif));
        EXPECT_DOUBLE_EQ(double(dpi.numerator) / dpi.denominator, 144);
        exif_data_unref(exif);
    }
    // A transparent image becomes white, not black, where JPEG has no alpha.
    SpacePtr space = namedSpace(kCGColorSpaceSRGB);
    ContextPtr clear(CGBitmapContextCreate(nullptr, 8, 8, 8, 0, space.get(), kCGImageAlphaPremultipliedLast));
    const std::string path = write(clear.get(), "public.jpeg", "clear.jpg", nil);
    EXPECT_TRUE(near(QImage(QString::fromStdString(path)).pixelColor(4, 4), Qt::white, 4));
}

TEST_F(ImageWriterTest, NamedSpacesCarryProfilesNamedAfterThem) {
    const std::pair<const char*, const char*> cases[] = {
        { kCGColorSpaceDCIP3, "DCI-P3" },
        { kCGColorSpaceITUR_2020, "ITU-R BT.2020" },
        { kCGColorSpaceGenericRGB, "Generic RGB Profile" },
        { kCGColorSpaceGenericGrayGamma2_2, "Generic Gray Gamma 2.2 Profile" },
        { kCGColorSpaceSRGB, "sRGB IEC61966-2.1" },
        { kCGColorSpaceDisplayP3, "Display P3" },
        { kCGColorSpaceAdobeRGB1998, "Adobe RGB (1998)" },
        { kCGColorSpaceROMMRGB, "ROMM RGB: ISO 22028-2:2013" },
    };
    for (const auto& [name, description] : cases) {
        SpacePtr space = namedSpace(name);
        id data = CGColorSpaceCopyICCData(space.get());
        ASSERT_NE(data, nil) << name;
        EXPECT_EQ(descriptionOf(objc::send<const void*>(data, "bytes"_sel),
                                objc::send<NSUInteger>(data, "length"_sel)),
                  description);
        objc_release(data);
    }
    SpacePtr device(CGColorSpaceCreateDeviceRGB());
    EXPECT_EQ(CGColorSpaceCopyICCData(device.get()), nil);
}

TEST_F(ImageWriterTest, GreyWithAlphaBitmapsAtSixteenAndThirtyTwoBits) {
    SpacePtr grey = namedSpace(kCGColorSpaceGenericGrayGamma2_2);
    for (std::size_t bits : { std::size_t(16), std::size_t(32) }) {
        const CGBitmapInfo info =
            kCGImageAlphaPremultipliedLast |
            (bits == 32 ? kCGBitmapFloatComponents | kCGBitmapByteOrder32Little : kCGBitmapByteOrder16Little);
        ContextPtr context(CGBitmapContextCreate(nullptr, 4, 4, bits, 0, grey.get(), info));
        ASSERT_NE(context, nullptr) << bits;
        EXPECT_EQ(CGBitmapContextGetBitsPerPixel(context.get()), 2 * bits);
        CGContextSetGrayFillColor(context.get(), 1, 0.5);
        CGContextFillRect(context.get(), CGRectMake(0, 0, 4, 4));
        const auto* pixel = static_cast<const unsigned char*>(CGBitmapContextGetData(context.get()));
        if (bits == 16) {
            const auto* samples = reinterpret_cast<const uint16_t*>(pixel);
            EXPECT_NEAR(samples[0], 32768, 300);
            EXPECT_NEAR(samples[1], 32768, 300);
        } else {
            const auto* samples = reinterpret_cast<const float*>(pixel);
            EXPECT_NEAR(samples[0], 0.5, 0.01);
            EXPECT_NEAR(samples[1], 0.5, 0.01);
        }
    }
}

TEST_F(ImageWriterTest, OpenExrIsLinearHalfOrFloatWithTheSpacesPrimaries) {
    for (std::size_t bits : { std::size_t(8), std::size_t(32) }) {
        ContextPtr context = halvesContext(kCGColorSpaceDCIP3, bits);
        CGContextSetRGBFillColor(context.get(), 0.5, 0.5, 0.5, 1);
        CGContextFillRect(context.get(), CGRectMake(0, 0, 4, 16));
        const std::string path =
            write(context.get(), "com.ilm.openexr-image", "linear.exr", exportProperties(144, false));
        Imf::RgbaInputFile file(path.c_str());
        EXPECT_EQ(file.header().channels().begin().channel().type, bits == 32 ? Imf::FLOAT : Imf::HALF);
        ASSERT_TRUE(Imf::hasChromaticities(file.header()));
        EXPECT_NEAR(Imf::chromaticities(file.header()).white.x, 0.314, 1e-3);
        EXPECT_FLOAT_EQ(Imf::xDensity(file.header()), 144);
        Imf::Array2D<Imf::Rgba> pixels(16, 32);
        file.setFrameBuffer(&pixels[0][0], 1, 32);
        file.readPixels(0, 15);
        EXPECT_NEAR(float(pixels[8][1].r), std::pow(0.5, 2.6), 0.01) << "gamma 2.6 undone";
    }
}

} // namespace

} // namespace kivo::test
