#include "tests/cocoa/graphics/GraphicsTest.h"

#include "platform/cocoa/foundation/system/NSLog.h"
#include "platform/cocoa/imageio/ImageIO.h"
#include "platform/cocoa/imageio/ImageIndex.h"
#include "platform/cocoa/imageio/TiffHeader.h"
#include "platform/cocoa/imageio/TiffMessages.h"
#include "tests/support/Harness.h"
#include "tests/support/ImageFiles.h"
#include "tests/support/PeakMemory.h"
#include "tests/support/SpecialFiles.h"

#include <QBuffer>
#include <QImageReader>
#include <tiffio.h>

#include <array>
#include <cstdarg>
#include <thread>

namespace kivo::test {

namespace {

class ImageIOTest : public GraphicsTest {
protected:
    static std::string sandboxPath(const char* name) { return (sandboxHome() / name).string(); }

    // A w x h PNG in the sandbox, red on the left half, blue on the right.
    static std::string writePng(const char* name, int width, int height) {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(Qt::red);
        for (int y = 0; y < height; ++y)
            for (int x = width / 2; x < width; ++x)
                image.setPixelColor(x, y, Qt::blue);
        std::string path = sandboxPath(name);
        EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG"));
        return path;
    }
};

struct SourceDeleter {
    void operator()(CGImageSource* source) const { objc_release(cocoa::asId(source)); }
};
using SourcePtr = std::unique_ptr<CGImageSource, SourceDeleter>;

QByteArray pngBytes(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An icon file holding one PNG image of each size.
QByteArray iconFile(std::initializer_list<int> sizes) {
    auto le16 = [](QByteArray& out, quint16 v) { out.append(reinterpret_cast<const char*>(&v), 2); };
    auto le32 = [](QByteArray& out, quint32 v) { out.append(reinterpret_cast<const char*>(&v), 4); };
    QByteArray header;
    le16(header, 0);
    le16(header, 1);
    le16(header, static_cast<quint16>(sizes.size()));
    QByteArray images;
    quint32 offset = 6 + 16 * static_cast<quint32>(sizes.size());
    for (int size : sizes) {
        QByteArray png = pngBytes(size);
        header.append(static_cast<char>(size % 256));
        header.append(static_cast<char>(size % 256));
        header.append('\0');
        header.append('\0');
        le16(header, 1);
        le16(header, 32);
        le32(header, static_cast<quint32>(png.size()));
        le32(header, offset + static_cast<quint32>(images.size()));
        images.append(png);
    }
    return header + images;
}

id options(std::initializer_list<std::pair<const char*, id>> entries) {
    id dictionary =
        objc::send<id>(reinterpret_cast<id>(objc_lookUpClass("NSMutableDictionary")), "dictionary"_sel);
    for (const auto& [key, value] : entries)
        objc::send<void>(dictionary, "setObject:forKey:"_sel, value, cocoa::makeNSString(key));
    return dictionary;
}

long integerIn(id dictionary, const char* key) {
    return objc::send<NSInteger>(objc::send<id>(dictionary, "valueForKey:"_sel, cocoa::makeNSString(key)),
                                 "integerValue"_sel);
}

SourcePtr sourceOfBytes(const std::string& bytes) {
    return SourcePtr(CGImageSourceCreateWithData(cocoa::makeNSData(bytes.data(), bytes.size()), nil));
}

// The width the image's properties give; 0 without properties.
long widthAt(CGImageSourceRef source, std::size_t index) {
    id properties = CGImageSourceCopyPropertiesAtIndex(source, index, nil);
    const long width = properties ? integerIn(properties, kCGImagePropertyPixelWidth) : 0;
    objc_release(properties);
    return width;
}

id thumbnailOptions(unsigned maxPixelSize) {
    return options({ { kCGImageSourceCreateThumbnailWithTransform, cocoa::makeNSNumber(true) },
                     { kCGImageSourceCreateThumbnailFromImageIfAbsent, cocoa::makeNSNumber(true) },
                     { kCGImageSourceThumbnailMaxPixelSize, cocoa::makeNSNumber(maxPixelSize) },
                     { kCGImageSourceShouldCache, cocoa::makeNSNumber(true) } });
}

struct TiffEntry {
    std::uint16_t tag;
    std::uint16_t
        type; // 1 BYTE, 3 SHORT, 4 LONG, 5 RATIONAL, 6 SBYTE, 8 SSHORT, 9 SLONG, 16 LONG8, 17 SLONG8
    std::int64_t value;
    std::uint64_t count = 1;
};

enum class TiffShape { Classic, BigTiff };
enum class TiffChain { Ends, LoopsToTheFirst };

// A TIFF of pages of one-value entries, their directories one after the other, in either byte order.
// A value wider than an entry's field (an 8-byte one in a classic TIFF) follows the directories, where
// the field points.
QByteArray tiffOf(bool isBigEndian, TiffShape shape, std::initializer_list<std::vector<TiffEntry>> pages,
                  TiffChain chain = TiffChain::Ends) {
    const bool big = shape == TiffShape::BigTiff;
    const int offsetSize = big ? 8 : 4;
    const int countSize = big ? 8 : 2;
    QByteArray tiff(isBigEndian ? "MM" : "II");
    const auto bytesOf = [isBigEndian](std::uint64_t value, int size) {
        QByteArray bytes;
        for (int index = 0; index < size; ++index) {
            const int shift = 8 * (isBigEndian ? size - 1 - index : index);
            bytes.append(static_cast<char>((value >> shift) & 0xff));
        }
        return bytes;
    };
    const auto put = [&tiff, &bytesOf](std::uint64_t value, int size) { tiff.append(bytesOf(value, size)); };
    put(big ? 43 : 42, 2);
    if (big) {
        put(8, 2);
        put(0, 2);
    }
    const std::uint64_t first = big ? 16 : 8;
    put(first, offsetSize);
    const auto valueSize = [](std::uint16_t type) {
        return type == 1 || type == 6 ? 1 : type == 3 || type == 8 ? 2 : type >= 16 ? 8 : 4;
    };
    std::vector<std::pair<qsizetype, std::uint64_t>> outOfLine;
    std::size_t page = 0;
    for (const std::vector<TiffEntry>& entries : pages) {
        put(entries.size(), countSize);
        for (const TiffEntry& entry : entries) {
            put(entry.tag, 2);
            put(entry.type, 2);
            put(entry.count, offsetSize);
            const int size = valueSize(entry.type);
            if (size > offsetSize)
                outOfLine.emplace_back(tiff.size(), std::uint64_t(entry.value));
            put(size > offsetSize ? 0 : std::uint64_t(entry.value), std::min(size, offsetSize));
            put(0, offsetSize - std::min(size, offsetSize));
        }
        const bool isLast = ++page == pages.size();
        put(isLast ? (chain == TiffChain::LoopsToTheFirst ? first : 0) : tiff.size() + offsetSize,
            offsetSize);
    }
    for (const auto& [field, value] : outOfLine) {
        tiff.replace(field, offsetSize, bytesOf(std::uint64_t(tiff.size()), offsetSize));
        put(value, 8);
    }
    return tiff;
}

QByteArray tiffDirectory(bool isBigEndian, std::initializer_list<TiffEntry> entries) {
    return tiffOf(isBigEndian, TiffShape::Classic, { entries });
}

// Counts the warnings of the TIFF library while it lives: one at each read of a directory whose
// strip sizes are bogus, as the TIFF bomb's are.
class TiffWarnings {
public:
    // The platform's handler first, put back after.
    TiffWarnings() {
        cocoa::imageio::logTiffMessages();
        m_previous = TIFFSetWarningHandler(&count);
    }
    ~TiffWarnings() { TIFFSetWarningHandler(m_previous); }
    TiffWarnings(const TiffWarnings&) = delete;
    TiffWarnings& operator=(const TiffWarnings&) = delete;
    int counted() const { return s_count; }

private:
    static void count(const char*, const char*, va_list) { ++s_count; }
    static inline int s_count = 0;
    TIFFErrorHandler m_previous;
};

} // namespace

TEST_F(ImageIOTest, SourceReadsAPngFile) {
    std::string path = writePng("wide.png", 64, 32);
    SourcePtr source(CGImageSourceCreateWithURL(cocoa::makeNSString(path), nil));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(CGImageSourceGetCount(source.get()), 1u);
    EXPECT_EQ(cocoa::toStdString(CGImageSourceGetType(source.get())), "public.png");
    EXPECT_EQ(CGImageSourceGetStatus(source.get()), kCGImageStatusComplete);
    id properties = CGImageSourceCopyPropertiesAtIndex(source.get(), 0, nil);
    EXPECT_EQ(integerIn(properties, kCGImagePropertyPixelWidth), 64);
    EXPECT_EQ(integerIn(properties, kCGImagePropertyPixelHeight), 32);
    EXPECT_EQ(integerIn(properties, kCGImagePropertyDepth), 8);
    objc_release(properties);
    EXPECT_EQ(CGImageSourceCopyPropertiesAtIndex(source.get(), 1, nil), nil);
    ImagePtr image(CGImageSourceCreateImageAtIndex(source.get(), 0, nil));
    EXPECT_EQ(CGImageGetWidth(image.get()), 64u);
    EXPECT_TRUE(near(cocoa::toQImage(image.get()).pixelColor(60, 5), kBlue));
    EXPECT_EQ(CGImageSourceCreateImageAtIndex(source.get(), 1, nil), nullptr);
}

TEST_F(ImageIOTest, MissingFilesAndUnknownBytes) {
    EXPECT_EQ(CGImageSourceCreateWithURL(cocoa::makeNSString(sandboxPath("absent.png")), nil), nullptr);
    EXPECT_EQ(CGImageSourceCreateWithURL(nil, nil), nullptr);
    const char garbage[] = "not an image at all";
    SourcePtr source(CGImageSourceCreateWithData(cocoa::makeNSData(garbage, sizeof garbage), nil));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(CGImageSourceGetCount(source.get()), 0u);
    EXPECT_EQ(CGImageSourceGetStatus(source.get()), kCGImageStatusUnknownType);
    EXPECT_EQ(CGImageSourceGetType(source.get()), nil);
    EXPECT_EQ(CGImageSourceCreateThumbnailAtIndex(source.get(), 0, thumbnailOptions(16)), nullptr);
}

TEST_F(ImageIOTest, AFileThatIsNoRegularFileGivesNoSource) {
    // A FIFO hung the read, a link to /dev/zero filled the memory.
    for (const SpecialFileCase& c : kSpecialFiles) {
        SCOPED_TRACE(c.name);
        const std::string path = sandboxPath("special.png");
        makeSpecialFile(path, c.kind);
        EXPECT_EQ(CGImageSourceCreateWithURL(cocoa::makeNSString(path), nil), nullptr);
        EXPECT_EQ(CGImageSourceCreateWithURL(cocoa::makeNSString("file://" + path), nil), nullptr);
    }
}

TEST_F(ImageIOTest, FileURLTextIsAcceptedAsAPath) {
    std::string path = writePng("url.png", 4, 4);
    SourcePtr source(CGImageSourceCreateWithURL(cocoa::makeNSString("file://" + path), nil));
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(CGImageSourceGetCount(source.get()), 1u);
}

TEST_F(ImageIOTest, ThumbnailFitsTheMaximumAndNeverGrows) {
    std::string path = writePng("thumb.png", 64, 32);
    SourcePtr source(cocoa::createImageSourceAtPath(path));
    struct Case {
        unsigned maxPixelSize;
        std::size_t width, height;
    } cases[] = { { 16, 16, 8 }, { 40, 40, 20 }, { 64, 64, 32 }, { 500, 64, 32 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxPixelSize);
        ImagePtr thumbnail(
            CGImageSourceCreateThumbnailAtIndex(source.get(), 0, thumbnailOptions(c.maxPixelSize)));
        ASSERT_NE(thumbnail, nullptr);
        EXPECT_EQ(CGImageGetWidth(thumbnail.get()), c.width);
        EXPECT_EQ(CGImageGetHeight(thumbnail.get()), c.height);
    }
    // Without permission to make one from the image there is no thumbnail: the file embeds none.
    id onlyEmbedded = options({ { kCGImageSourceThumbnailMaxPixelSize, cocoa::makeNSNumber(16u) } });
    EXPECT_EQ(CGImageSourceCreateThumbnailAtIndex(source.get(), 0, onlyEmbedded), nullptr);
}

// A thumbnail read at a smaller size escaped the limit the whole image honours; it honours it too now.
TEST_F(ImageIOTest, ThumbnailsHonourTheLimitOfWholeImages) {
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(8);
    QImage large(2400, 1600, QImage::Format_RGB32);
    large.fill(Qt::red);
    const std::string jpeg = sandboxPath("large.jpg");
    const std::string bmp = sandboxPath("large.bmp");
    const std::string png = sandboxPath("large.png");
    ASSERT_TRUE(large.save(QString::fromStdString(jpeg), "JPEG"));
    ASSERT_TRUE(large.save(QString::fromStdString(png), "PNG"));
    ASSERT_TRUE(large.save(QString::fromStdString(bmp), "BMP"));
    SourcePtr jpegSource(cocoa::createImageSourceAtPath(jpeg));
    SourcePtr pngSource(cocoa::createImageSourceAtPath(png));
    SourcePtr bmpSource(cocoa::createImageSourceAtPath(bmp));
    for (CGImageSourceRef source : { jpegSource.get(), pngSource.get(), bmpSource.get() }) {
        EXPECT_EQ(ImagePtr(CGImageSourceCreateImageAtIndex(source, 0, nil)), nullptr);
        EXPECT_EQ(ImagePtr(CGImageSourceCreateThumbnailAtIndex(source, 0, thumbnailOptions(256))), nullptr);
        EXPECT_EQ(CGImageSourceCopyPropertiesAtIndex(source, 0, nil), nil);
    }
    QImageReader::setAllocationLimit(limit);
    // Within the limit the JPEG is read at about the thumbnail's size.
    ImagePtr thumbnail(CGImageSourceCreateThumbnailAtIndex(jpegSource.get(), 0, thumbnailOptions(256)));
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(CGImageGetWidth(thumbnail.get()), 256u);
    EXPECT_EQ(CGImageGetHeight(thumbnail.get()), 171u);
    EXPECT_TRUE(near(cocoa::toQImage(thumbnail.get()).pixelColor(100, 80), kRed));
}

// Files of a few dozen bytes declaring gigapixels. The JPEGs' thumbnails, read scaled, bypassed the
// limit: the progressive one took seconds and held 4 GB of coefficients, the baseline one decoded
// every block. None may be decoded in any way, and every path answers nil. The peak is measured from
// here, whatever earlier tests of the process held.
TEST_F(ImageIOTest, ImageBombsAnswerNilOnEveryPath) {
    const char* fixtures[] = { "progressive-65500x32732.jpg", "baseline-65500x32732.jpg",
                               "rgba-65535x65535.png",        "screen-65535x65535.gif",
                               "grey-65535x65535.tiff",       "rgb-65535x65535.bmp" };
    resetPeakResident();
    const long peakBefore = peakResidentKilobytes();
    for (const char* fixture : fixtures) {
        SCOPED_TRACE(fixture);
        const auto path = sourceRoot() / "tests/cocoa/graphics/fixtures" / fixture;
        SourcePtr source(cocoa::createImageSourceAtPath(path.string()));
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(CGImageSourceGetCount(source.get()), 1u);
        EXPECT_EQ(CGImageSourceCopyPropertiesAtIndex(source.get(), 0, nil), nil);
        EXPECT_EQ(ImagePtr(CGImageSourceCreateThumbnailAtIndex(source.get(), 0, thumbnailOptions(128))),
                  nullptr);
        EXPECT_EQ(ImagePtr(CGImageSourceCreateImageAtIndex(source.get(), 0, nil)), nullptr);
    }
    EXPECT_LT(peakResidentKilobytes() - peakBefore, 256 * 1024) << "kilobytes more at the peak";
}

// The TIFF library read the bomb's first directory five times for these requests (at each open, to
// count the pages and to tell the size), filling two tables of a strip per row and printing a warning
// each time: 23 ms for a file icon of a file of 130 bytes. Refused from its header, the file never
// reaches the library. A height declared as a BYTE passed the scan, and the library read it too.
TEST_F(ImageIOTest, ATiffBombIsRefusedBeforeTheTiffLibraryReadsIt) {
    for (const char* fixture : { "grey-65535x65535.tiff", "byte-height-1073760272x16.tiff" }) {
        SCOPED_TRACE(fixture);
        const auto path = sourceRoot() / "tests/cocoa/graphics/fixtures" / fixture;
        const TiffWarnings warnings;
        const int before = warnings.counted();
        SourcePtr source(cocoa::createImageSourceAtPath(path.string()));
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(cocoa::toStdString(CGImageSourceGetType(source.get())), "public.tiff");
        EXPECT_EQ(CGImageSourceCopyPropertiesAtIndex(source.get(), 0, nil), nil);
        EXPECT_EQ(ImagePtr(CGImageSourceCreateThumbnailAtIndex(source.get(), 0, thumbnailOptions(128))),
                  nullptr);
        EXPECT_EQ(ImagePtr(CGImageSourceCreateImageAtIndex(source.get(), 0, nil)), nullptr);
        EXPECT_EQ(warnings.counted() - before, 0) << "reads of its directory";
    }
}

// What the header scan finds must be what the TIFF library reads, in either byte order and either
// shape, or a real file could be refused; sizes of the signed types, BigTIFF and later pages went
// unseen, and the library read them, printing its complaints on the terminal.
TEST_F(ImageIOTest, ATiffHeaderDeclaresItsPagesSizes) {
    constexpr std::uint16_t kByte = 1;
    constexpr std::uint16_t kShort = 3;
    constexpr std::uint16_t kLong = 4;
    constexpr std::uint16_t kRational = 5;
    constexpr std::uint16_t kSByte = 6;
    constexpr std::uint16_t kSShort = 8;
    constexpr std::uint16_t kSLong = 9;
    constexpr std::uint16_t kLong8 = 16;
    constexpr std::uint16_t kSLong8 = 17;
    using Page = cocoa::imageio::DeclaredTiffPage;
    const auto classic = [](bool isBigEndian, std::initializer_list<std::vector<TiffEntry>> pages) {
        return tiffOf(isBigEndian, TiffShape::Classic, pages);
    };
    const std::vector<TiffEntry> small { { 256, kShort, 4 }, { 257, kShort, 4 } };
    const std::vector<TiffEntry> huge { { 256, kSLong, 65535 }, { 257, kSShort, 32767 } };
    const QByteArray littleLongs = tiffDirectory(false, { { 256, kLong, 65535 }, { 257, kLong, 65535 } });
    const struct {
        const char* what;
        QByteArray bytes;
        std::optional<Page> page;
    } cases[] = {
        { "little-endian LONGs", littleLongs, Page { 0, 65535, 65535 } },
        { "big-endian SHORTs", classic(true, { { { 256, kShort, 300 }, { 257, kShort, 7 } } }),
          Page { 0, 300, 7 } },
        { "big-endian LONGs", classic(true, { { { 256, kLong, 100000 }, { 257, kLong, 3 } } }),
          Page { 0, 100000, 3 } },
        { "SSHORT and SLONG", classic(false, { huge }), Page { 0, 65535, 32767 } },
        { "big-endian SLONG and SSHORT", classic(true, { huge }), Page { 0, 65535, 32767 } },
        { "a negative size, which the library refuses",
          classic(false, { { { 256, kSLong, -5 }, { 257, kShort, 9 } } }), std::nullopt },
        { "height first, another tag between",
          tiffDirectory(false, { { 257, kShort, 5 }, { 258, kShort, 8 }, { 256, kLong, 7 } }),
          Page { 0, 7, 5 } },
        { "a size given again: the first counts",
          tiffDirectory(false, { { 256, kShort, 2 }, { 257, kShort, 3 }, { 256, kLong, 99999 } }),
          Page { 0, 2, 3 } },
        { "two values", tiffDirectory(false, { { 256, kShort, 7, 2 }, { 257, kShort, 5 } }), std::nullopt },
        { "no height", tiffDirectory(false, { { 256, kLong, 7 } }), std::nullopt },
        { "a width of another type", tiffDirectory(false, { { 256, kRational, 7 }, { 257, kLong, 5 } }),
          std::nullopt },
        { "BYTE and SBYTE: a height of 16 for a width past a billion",
          tiffDirectory(false, { { 256, kLong, 1073760272 }, { 257, kByte, 16 } }),
          Page { 0, 1073760272, 16 } },
        { "big-endian SBYTE and BYTE", classic(true, { { { 256, kSByte, 100 }, { 257, kByte, 255 } } }),
          Page { 0, 100, 255 } },
        { "a negative SBYTE", tiffDirectory(false, { { 256, kSByte, -1 }, { 257, kByte, 9 } }),
          std::nullopt },
        { "LONG8 and SLONG8 of a classic TIFF, where their entries point",
          classic(true, { { { 256, kLong8, 70000 }, { 257, kSLong8, 65535 } } }), Page { 0, 70000, 65535 } },
        { "a classic LONG8 pointing past the end",
          tiffDirectory(false, { { 256, kLong8, 7 }, { 257, kLong, 5 } }).chopped(8), std::nullopt },
        { "the largest of later pages",
          classic(false, { small, huge, small, { { 256, kLong, 70000 }, { 257, kLong, 20 } } }),
          Page { 1, 65535, 32767 } },
        { "a page without sizes among them", classic(true, { { { 258, kShort, 8 } }, huge }),
          Page { 1, 65535, 32767 } },
        { "a chain looping to its start",
          tiffOf(false, TiffShape::Classic, { small, huge }, TiffChain::LoopsToTheFirst),
          Page { 1, 65535, 32767 } },
        { "BigTIFF, LONG8 and SLONG8",
          tiffOf(false, TiffShape::BigTiff, { small, { { 256, kLong8, 65535 }, { 257, kSLong8, 65535 } } }),
          Page { 1, 65535, 65535 } },
        { "big-endian BigTIFF, SHORT and LONG",
          tiffOf(true, TiffShape::BigTiff, { { { 256, kShort, 600 }, { 257, kLong, 70000 } } }),
          Page { 0, 600, 70000 } },
        { "BigTIFF, a LONG8 past 32 bits",
          tiffOf(false, TiffShape::BigTiff, { { { 256, kLong8, 1ll << 32 }, { 257, kShort, 1 } } }),
          std::nullopt },
        { "directory cut short", littleLongs.left(20), std::nullopt },
        { "directory past the end", littleLongs.left(4) + QByteArray("\xff\0\0\0", 4), std::nullopt },
        { "BigTIFF of another offset size", QByteArray("II+\0\x04\0\0\0\x08\0\0\0", 12), std::nullopt },
        { "PNG", pngBytes(4), std::nullopt },
    };
    for (const auto& [what, bytes, page] : cases)
        EXPECT_EQ(cocoa::imageio::largestDeclaredTiffPage(bytes), page) << what;
}

// A TIFF with a page beyond the limits after a small first one is refused before the library reads
// it, and says so in the log; what the library says of a damaged file (an unknown tag, no strips)
// goes to the log too, never to the terminal.
TEST_F(ImageIOTest, ATiffIsRefusedForAnyPageAndTheLibraryNeverWritesToTheTerminal) {
    constexpr std::uint16_t kShort = 3;
    constexpr std::uint16_t kSLong = 9;
    const QByteArray bomb = tiffOf(
        false, TiffShape::Classic,
        { { { 256, kShort, 4 }, { 257, kShort, 4 } }, { { 256, kSLong, 65535 }, { 257, kSLong, 65535 } } });
    const QByteArray damaged =
        tiffDirectory(false, { { 256, kShort, 4 }, { 257, kShort, 4 }, { 65000, kShort, 1 } });
    cocoa::clearLogLines();
    ::testing::internal::CaptureStderr();
    SourcePtr refused = sourceOfBytes(bomb.toStdString());
    EXPECT_EQ(CGImageSourceGetCount(refused.get()), 1u);
    EXPECT_EQ(CGImageSourceCopyPropertiesAtIndex(refused.get(), 0, nil), nil);
    SourcePtr broken = sourceOfBytes(damaged.toStdString());
    EXPECT_EQ(ImagePtr(CGImageSourceCreateImageAtIndex(broken.get(), 0, nil)), nullptr);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    const std::vector<std::string> lines = cocoa::logLines();
    const auto logged = [&lines](std::string_view part) {
        return std::count_if(lines.begin(), lines.end(), [part](const std::string& line) {
            return line.find(part) != std::string::npos;
        });
    };
    EXPECT_EQ(logged("a TIFF refused: its page 2 declares 65535 x 65535 pixels"), 1);
    EXPECT_GT(logged("TIFF library "), 0);
}

// Files of a few dozen bytes declaring large images within the limits. A GIF's reader tells an
// image's format only by decoding it, and that decode was thrown away, so the file icon's request
// (properties, thumbnail, image) decoded 28272 x 512 pixels again; a BMP's reader cannot scale, so a
// thumbnail of 128 pixels decoded all 32 Mpixel of 16777216 x 2, in seconds and hundreds of MB.
TEST_F(ImageIOTest, AnIconRequestDecodesOnceAndOnlyWithinItsBudget) {
    const auto fixture = [](const char* name) {
        return (sourceRoot() / "tests/cocoa/graphics/fixtures" / name).string();
    };
    SourcePtr gif(cocoa::createImageSourceAtPath(fixture("screen-28272x512.gif")));
    std::uint64_t before = cocoa::imageio::decodedPixels();
    EXPECT_EQ(widthAt(gif.get(), 0), 28272);
    ImagePtr thumbnail(CGImageSourceCreateThumbnailAtIndex(gif.get(), 0, thumbnailOptions(128)));
    ASSERT_NE(thumbnail, nullptr);
    EXPECT_EQ(CGImageGetWidth(thumbnail.get()), 128u);
    ImagePtr whole(CGImageSourceCreateImageAtIndex(gif.get(), 0, nil));
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(CGImageGetWidth(whole.get()), 28272u);
    EXPECT_EQ(cocoa::imageio::decodedPixels() - before, 28272u * 512u) << "pixels decoded";

    SourcePtr bmp(cocoa::createImageSourceAtPath(fixture("rgb-16777216x2.bmp")));
    before = cocoa::imageio::decodedPixels();
    EXPECT_EQ(widthAt(bmp.get(), 0), 16777216);
    EXPECT_EQ(ImagePtr(CGImageSourceCreateThumbnailAtIndex(bmp.get(), 0, thumbnailOptions(128))), nullptr);
    EXPECT_EQ(cocoa::imageio::decodedPixels() - before, 0u) << "pixels decoded";
}

// Each image's properties were read by a fresh reader skipping from the start, so reading them all
// took quadratic time; the index walks the file once, in whatever order images are asked for.
TEST_F(ImageIOTest, EveryFrameAndPageIsDescribed) {
    SourcePtr animation = sourceOfBytes(gifOfFrames(2000));
    ASSERT_EQ(CGImageSourceGetCount(animation.get()), 2000u);
    for (std::size_t frame : { 1999u, 0u, 1000u })
        EXPECT_EQ(widthAt(animation.get(), frame), 16) << frame;
    ImagePtr last(CGImageSourceCreateImageAtIndex(animation.get(), 1999, nil));
    EXPECT_EQ(CGImageGetWidth(last.get()), 16u);

    SourcePtr document = sourceOfBytes(tiffOfPages(500));
    ASSERT_EQ(CGImageSourceGetCount(document.get()), 500u);
    EXPECT_EQ(widthAt(document.get(), 499), 500);
    for (std::size_t page = 0; page < 500; ++page)
        ASSERT_EQ(widthAt(document.get(), page), static_cast<long>(page) + 1) << page;
    ImagePtr thumbnail(CGImageSourceCreateThumbnailAtIndex(document.get(), 299, thumbnailOptions(100)));
    EXPECT_EQ(CGImageGetWidth(thumbnail.get()), 100u);
}

// An icon's entries are the source's images, each with its own size, so the closest one can be chosen.
TEST_F(ImageIOTest, IconEntriesAreSeparateImages) {
    QByteArray icon = iconFile({ 16, 32, 64 });
    SourcePtr source(CGImageSourceCreateWithData(cocoa::makeNSData(icon.constData(), icon.size()), nil));
    ASSERT_EQ(CGImageSourceGetCount(source.get()), 3u);
    EXPECT_EQ(cocoa::toStdString(CGImageSourceGetType(source.get())), "com.microsoft.ico");
    const long sizes[] = { 16, 32, 64 };
    for (std::size_t i = 0; i < 3; ++i) {
        id properties = CGImageSourceCopyPropertiesAtIndex(source.get(), i, nil);
        EXPECT_EQ(integerIn(properties, kCGImagePropertyPixelWidth), sizes[i]);
        EXPECT_EQ(integerIn(properties, kCGImagePropertyPixelHeight), sizes[i]);
        objc_release(properties);
    }
    ImagePtr thumbnail(CGImageSourceCreateThumbnailAtIndex(source.get(), 1, thumbnailOptions(128)));
    EXPECT_EQ(CGImageGetWidth(thumbnail.get()), 32u);
}

TEST_F(ImageIOTest, MultiPageTiffPagesAreImages) {
    if (!QImageReader::supportedImageFormats().contains("tiff"))
        GTEST_SKIP() << "Qt has no TIFF reader here";
    std::string path = sandboxPath("one.tiff");
    QImage(10, 6, QImage::Format_RGB32).save(QString::fromStdString(path), "TIFF");
    SourcePtr source(cocoa::createImageSourceAtPath(path));
    EXPECT_EQ(CGImageSourceGetCount(source.get()), 1u);
    EXPECT_EQ(cocoa::toStdString(CGImageSourceGetType(source.get())), "public.tiff");
}

// Thumbnails are made from worker threads too, sharing one source and its cache.
TEST_F(ImageIOTest, ThumbnailsFromSeveralThreads) {
    std::string path = writePng("threads.png", 48, 48);
    SourcePtr source(cocoa::createImageSourceAtPath(path));
    std::vector<std::size_t> widths(4);
    std::vector<std::thread> workers;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        workers.emplace_back([&, i] {
            objc::AutoreleasePool pool;
            ImagePtr thumbnail(CGImageSourceCreateThumbnailAtIndex(source.get(), 0, thumbnailOptions(24)));
            widths[i] = CGImageGetWidth(thumbnail.get());
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    EXPECT_EQ(widths, std::vector<std::size_t>(4, 24));
}

TEST_F(ImageIOTest, DestinationWritesAndReadsBack) {
    ContextPtr context = rgbaContext(12, 8);
    CGContextSetRGBFillColor(context.get(), 0, 0, 1, 1);
    CGContextFillRect(context.get(), CGRectMake(0, 0, 12, 8));
    ImagePtr image(CGBitmapContextCreateImage(context.get()));
    std::string path = sandboxPath("written.png");
    CGImageDestinationRef destination =
        CGImageDestinationCreateWithURL(cocoa::makeNSString(path), cocoa::makeNSString("public.png"), 1, nil);
    ASSERT_NE(destination, nullptr);
    id tiff = options({ { "Software", cocoa::makeNSString("KIVO 1.0") } });
    CGImageDestinationAddImage(destination, image.get(),
                               options({ { kCGImagePropertyDPIWidth, cocoa::makeNSNumber(144.0) },
                                         { kCGImagePropertyTIFFDictionary, tiff } }));
    EXPECT_TRUE(CGImageDestinationFinalize(destination));
    EXPECT_FALSE(CGImageDestinationFinalize(destination)); // once only
    objc_release(cocoa::asId(destination));

    QImage written(QString::fromStdString(path));
    EXPECT_EQ(written.size(), QSize(12, 8));
    EXPECT_TRUE(near(written.pixelColor(3, 3), kBlue));
    EXPECT_NEAR(written.dotsPerMeterX() * 0.0254, 144, 0.5);
    EXPECT_EQ(written.text("Software"), "KIVO 1.0");
}

TEST_F(ImageIOTest, JpegIntoDataWithQuality) {
    ContextPtr context = rgbaContext(16, 16);
    CGContextSetRGBFillColor(context.get(), 1, 0, 0, 1);
    CGContextFillRect(context.get(), CGRectMake(0, 0, 16, 16));
    ImagePtr image(CGBitmapContextCreateImage(context.get()));
    auto jpegSize = [&](double quality) {
        id data = objc::send<id>(reinterpret_cast<id>(objc_lookUpClass("NSMutableData")), "data"_sel);
        CGImageDestinationRef destination =
            CGImageDestinationCreateWithData(data, cocoa::makeNSString("public.jpeg"), 1, nil);
        CGImageDestinationAddImage(
            destination, image.get(),
            options({ { kCGImageDestinationLossyCompressionQuality, cocoa::makeNSNumber(quality) } }));
        EXPECT_TRUE(CGImageDestinationFinalize(destination));
        objc_release(cocoa::asId(destination));
        SourcePtr source(CGImageSourceCreateWithData(data, nil));
        EXPECT_EQ(cocoa::toStdString(CGImageSourceGetType(source.get())), "public.jpeg");
        return objc::send<NSUInteger>(data, "length"_sel);
    };
    EXPECT_LT(jpegSize(0.1), jpegSize(1.0));
}

TEST_F(ImageIOTest, DestinationRefusals) {
    id png = cocoa::makeNSString("public.png");
    EXPECT_EQ(CGImageDestinationCreateWithURL(cocoa::makeNSString(sandboxPath("x.txt")),
                                              cocoa::makeNSString("public.plain-text"), 1, nil),
              nullptr);
    EXPECT_EQ(CGImageDestinationCreateWithURL(cocoa::makeNSString(sandboxPath("x.png")), png, 2, nil),
              nullptr);
    EXPECT_EQ(CGImageDestinationCreateWithURL(cocoa::makeNSString(sandboxPath("absent/x.png")), png, 1, nil),
              nullptr);
    CGImageDestinationRef empty =
        CGImageDestinationCreateWithURL(cocoa::makeNSString(sandboxPath("empty.png")), png, 1, nil);
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(CGImageDestinationFinalize(empty));
    objc_release(cocoa::asId(empty));

    id types = CGImageDestinationCopyTypeIdentifiers();
    EXPECT_TRUE(objc::send<BOOL>(types, "containsObject:"_sel, png));
    EXPECT_TRUE(objc::send<BOOL>(types, "containsObject:"_sel, cocoa::makeNSString("public.jpeg")));
    EXPECT_FALSE(objc::send<BOOL>(types, "containsObject:"_sel, cocoa::makeNSString("public.plain-text")));
    objc_release(types);
}

} // namespace kivo::test
