// The image-source class: the file's bytes, read once, the index of its images and decoded images,
// each kept under a lock. Every decode makes its own reader over the shared (immutable) bytes, so
// threads never share a reader; the index keeps one, used under its lock only.

#include "platform/cocoa/imageio/ImageIO.h"

#include "platform/cocoa/coregraphics/CGImageQt.h"
#include "platform/cocoa/coregraphics/detail/Objects.h"
#include "platform/cocoa/foundation/NSNumber.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/system/NSLog.h"
#include "platform/cocoa/foundation/system/RegularFile.h"
#include "platform/cocoa/imageio/ImageIndex.h"
#include "platform/cocoa/imageio/ImageTypes.h"
#include "platform/cocoa/imageio/Options.h"
#include "platform/cocoa/imageio/TiffHeader.h"
#include "platform/cocoa/imageio/TiffMessages.h"
#include "platform/objc/ObjC.h"

#include <QBuffer>
#include <QImageReader>

#include <map>
#include <mutex>
#include <string>

namespace cocoa::imageio {

namespace {

// Qt refuses to decode images larger than this anyway (its default allocation limit).
constexpr qint64 kMaximumImageFileSize = 256 * 1024 * 1024;

struct SourceStorage {
    QByteArray bytes;  // set once, before the source is handed out
    QByteArray format; // Qt's name of the format; empty when no reader knows it
    int count = 0;
    std::mutex lock;
    std::map<int, QImage> decoded; // guarded by `lock`
    std::mutex indexLock;
    // Made with the source when a reader knows the format; guarded by `indexLock`.
    std::unique_ptr<ImageIndex> index;
};

objc::Ivars<SourceStorage> s_source;

Class sourceClass() {
    static Class cls = cg::requireClass("CGImageSource");
    return cls;
}

SourceStorage& sourceOf(CGImageSourceRef source, const char* function) {
    return cg::storageOf(s_source, sourceClass(), asId(source), function);
}

// A reader positioned at image `index`, or null when there is no such image.
std::unique_ptr<QImageReader> readerAt(QBuffer& buffer, const SourceStorage& source, int index) {
    buffer.open(QIODevice::ReadOnly);
    auto reader = std::make_unique<QImageReader>(&buffer, source.format);
    reader->setAutoTransform(false);
    if (index < 0 || index >= source.count)
        return nullptr;
    if (index == 0 || reader->jumpToImage(index))
        return reader;
    for (int skipped = 0; skipped < index; ++skipped) {
        if (readWithinLimits(*reader).isNull())
            return nullptr;
    }
    return reader;
}

QImage decode(const SourceStorage& source, int index) {
    QBuffer buffer;
    buffer.setData(source.bytes);
    std::unique_ptr<QImageReader> reader = readerAt(buffer, source, index);
    return reader ? readWithinLimits(*reader) : QImage();
}

// What the index decoded to describe the image, else a new decode; nothing for a source without an
// index, which no reader may open.
QImage freshImage(SourceStorage& source, int index) {
    {
        std::lock_guard guard(source.indexLock);
        if (!source.index)
            return QImage();
        if (QImage taken = source.index->takeDecoded(index); !taken.isNull())
            return taken;
    }
    return decode(source, index);
}

QImage decodedImage(SourceStorage& source, int index, bool keep) {
    {
        std::lock_guard guard(source.lock);
        auto found = source.decoded.find(index);
        if (found != source.decoded.end())
            return found->second;
    }
    QImage image = freshImage(source, index);
    if (keep && !image.isNull()) {
        std::lock_guard guard(source.lock);
        source.decoded.emplace(index, image);
    }
    return image;
}

// A TIFF with a page beyond the limits is refused whole, before the TIFF library sees it: the library
// reads the first page's directory at every open, whichever page is asked for, and that read alone
// costs in proportion to the declared size (see TiffHeader.h); a later page the same when asked for.
bool isTiffBeyondLimits(const SourceStorage& source) {
    if (source.format != "tiff")
        return false;
    const std::optional<DeclaredTiffPage> largest = largestDeclaredTiffPage(source.bytes);
    if (!largest || largest->pixels() <= std::uint64_t(pixelLimit()))
        return false;
    writeLogLine("CGImageSource: a TIFF refused: its page " + std::to_string(largest->page + 1) +
                 " declares " + std::to_string(largest->width) + " x " + std::to_string(largest->height) +
                 " pixels, beyond the limit of " + std::to_string(pixelLimit()) + ".");
    return true;
}

CGImageSourceRef newSource(QByteArray bytes) {
    id object = class_createInstance(sourceClass(), 0);
    SourceStorage& source = s_source(object);
    source.bytes = std::move(bytes);
    QBuffer buffer;
    buffer.setData(source.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (reader.canRead()) {
        source.format = reader.format();
        if (source.format == "tiff")
            logTiffMessages();
        // A refused TIFF is one image without properties, image or thumbnail, as is any image beyond
        // the limits; it has no index, whose reader would open it.
        const bool isRefused = isTiffBeyondLimits(source);
        source.count = isRefused ? 1 : std::max(reader.imageCount(), 1);
        if (!isRefused)
            source.index = std::make_unique<ImageIndex>(source.bytes, source.format, source.count);
    }
    return reinterpret_cast<CGImageSourceRef>(object);
}

CGImageSourceRef sourceFromFile(const QString& path) {
    RegularFile file = readRegularFile(path, kMaximumImageFileSize);
    return file.error == 0 ? newSource(std::move(file.bytes)) : nullptr;
}

// EXIF's orientation numbers, 1 upright.
int orientationOf(QImageIOHandler::Transformations transformation) {
    switch (transformation) {
    case QImageIOHandler::TransformationMirror:
        return 2;
    case QImageIOHandler::TransformationRotate180:
        return 3;
    case QImageIOHandler::TransformationFlip:
        return 4;
    case QImageIOHandler::TransformationFlipAndRotate90:
        return 5;
    case QImageIOHandler::TransformationRotate90:
        return 6;
    case QImageIOHandler::TransformationMirrorAndRotate90:
        return 7;
    case QImageIOHandler::TransformationRotate270:
        return 8;
    default:
        return 1;
    }
}

QImage upright(const QImage& image, QImageIOHandler::Transformations transformation) {
    if (transformation == QImageIOHandler::TransformationRotate270)
        return image.transformed(QTransform().rotate(270));
    QImage turned = image.mirrored(transformation & QImageIOHandler::TransformationMirror,
                                   transformation & QImageIOHandler::TransformationFlip);
    return (transformation & QImageIOHandler::TransformationRotate90)
               ? turned.transformed(QTransform().rotate(90))
               : turned;
}

QImage fitted(const QImage& image, std::optional<double> maxPixelSize) {
    int longest = std::max(image.width(), image.height());
    if (!maxPixelSize || *maxPixelSize < 1 || longest <= *maxPixelSize)
        return image;
    double scale = *maxPixelSize / longest;
    QSize size(std::max(1, qRound(image.width() * scale)), std::max(1, qRound(image.height() * scale)));
    return image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// What the source's index knows of image `index`; empty for an image beyond the limits.
std::optional<ImageInfo> infoAt(SourceStorage& source, int index) {
    std::lock_guard guard(source.indexLock);
    return source.index ? source.index->infoAt(index) : std::nullopt;
}

// The image for a thumbnail of at most `maxPixelSize` on its longer side. Where the format's reader
// scales while decoding (JPEG, PNG), a larger image is read at about that size, so a large photograph
// never needs its full-size pixels; other images are decoded whole, up to kMostPixelsDecodedForScreen. The
// limits hold either way: a scaled read of a progressive JPEG still holds the whole image's coefficients, so
// a file claiming enormous dimensions gives no image.
QImage thumbnailImage(SourceStorage& source, int index, const ImageInfo& info,
                      std::optional<double> maxPixelSize, bool keep) {
    const QSize full = info.size;
    const int longest = std::max(full.width(), full.height());
    if (maxPixelSize && *maxPixelSize >= 1 && longest > *maxPixelSize) {
        QBuffer buffer;
        buffer.setData(source.bytes);
        std::unique_ptr<QImageReader> reader = readerAt(buffer, source, index);
        if (reader && reader->supportsOption(QImageIOHandler::ScaledSize)) {
            const double scale = *maxPixelSize / longest;
            reader->setScaledSize(
                QSize(std::max(1, qRound(full.width() * scale)), std::max(1, qRound(full.height() * scale))));
            return readWithinLimits(*reader);
        }
        if (qint64(full.width()) * full.height() > kMostPixelsDecodedForScreen)
            return QImage();
    }
    return decodedImage(source, index, keep);
}

id newMutableDictionary() {
    return objc::send<id>(
        objc::send<id>(reinterpret_cast<id>(objc_lookUpClass("NSMutableDictionary")), "alloc"_sel),
        "init"_sel);
}

void put(id dictionary, const char* key, id value) {
    objc::send<void>(dictionary, "setObject:forKey:"_sel, value, makeNSString(key));
}

void describeImage(const ImageInfo& info, id properties) {
    put(properties, kCGImagePropertyPixelWidth, makeNSNumber(static_cast<long>(info.size.width())));
    put(properties, kCGImagePropertyPixelHeight, makeNSNumber(static_cast<long>(info.size.height())));
    QPixelFormat pixel = QImage::toPixelFormat(info.format);
    bool gray = pixel.colorModel() == QPixelFormat::Grayscale;
    put(properties, kCGImagePropertyColorModel, makeNSString(gray ? "Gray" : "RGB"));
    put(properties, kCGImagePropertyHasAlpha, makeNSNumber(pixel.alphaUsage() == QPixelFormat::UsesAlpha));
    long depth = pixel.bitsPerPixel() / std::max(1, static_cast<int>(pixel.channelCount()));
    put(properties, kCGImagePropertyDepth, makeNSNumber(depth));
    int orientation = orientationOf(info.transformation);
    if (orientation != 1)
        put(properties, kCGImagePropertyOrientation, makeNSNumber(static_cast<long>(orientation)));
}

void registerSourceClass() {
    objc::ClassBuilder("CGImageSource", "NSObject").storage(s_source).registerClass();
}

objc::ClassLoader s_cgImageSourceLoader { objc::LoadOrder::CoreGraphics, &registerSourceClass };

} // namespace

} // namespace cocoa::imageio

CGImageSourceRef CGImageSourceCreateWithURL(id url, id options) {
    return cocoa::imageio::sourceFromFile(cocoa::imageio::pathOfURL(url));
}

CGImageSourceRef CGImageSourceCreateWithData(id data, id options) {
    if (!data)
        return nullptr;
    auto bytes = objc::send<const void*>(data, "bytes"_sel);
    auto length = objc::send<NSUInteger>(data, "length"_sel);
    return cocoa::imageio::newSource(
        QByteArray(static_cast<const char*>(bytes), static_cast<qsizetype>(length)));
}

id CGImageSourceCopyTypeIdentifiers() {
    return cocoa::imageio::newTypeArray(cocoa::imageio::readableTypes());
}

id CGImageSourceGetType(CGImageSourceRef source) {
    if (!source)
        return nil;
    QString type = cocoa::imageio::typeOfQtFormat(cocoa::imageio::sourceOf(source, __func__).format);
    return type.isEmpty() ? nil : cocoa::fromQString(type);
}

CGImageSourceStatus CGImageSourceGetStatus(CGImageSourceRef source) {
    if (!source)
        return kCGImageStatusInvalidData;
    return cocoa::imageio::sourceOf(source, __func__).format.isEmpty() ? kCGImageStatusUnknownType
                                                                       : kCGImageStatusComplete;
}

std::size_t CGImageSourceGetCount(CGImageSourceRef source) {
    return source ? static_cast<std::size_t>(cocoa::imageio::sourceOf(source, __func__).count) : 0;
}

id CGImageSourceCopyProperties(CGImageSourceRef source, id options) {
    if (!source)
        return nil;
    id properties = cocoa::imageio::newMutableDictionary();
    cocoa::imageio::put(
        properties, kCGImagePropertyFileSize,
        cocoa::makeNSNumber(static_cast<long>(cocoa::imageio::sourceOf(source, __func__).bytes.size())));
    return properties;
}

id CGImageSourceCopyPropertiesAtIndex(CGImageSourceRef source, std::size_t index, id options) {
    if (!source)
        return nil;
    cocoa::imageio::SourceStorage& storage = cocoa::imageio::sourceOf(source, __func__);
    if (index >= static_cast<std::size_t>(storage.count))
        return nil;
    const std::optional<cocoa::imageio::ImageInfo> info =
        cocoa::imageio::infoAt(storage, static_cast<int>(index));
    if (!info)
        return nil;
    id properties = cocoa::imageio::newMutableDictionary();
    cocoa::imageio::describeImage(*info, properties);
    return properties;
}

CGImageRef CGImageSourceCreateImageAtIndex(CGImageSourceRef source, std::size_t index, id options) {
    if (!source)
        return nullptr;
    cocoa::imageio::SourceStorage& storage = cocoa::imageio::sourceOf(source, __func__);
    if (index >= static_cast<std::size_t>(storage.count))
        return nullptr;
    return cocoa::makeCGImage(
        cocoa::imageio::decodedImage(storage, static_cast<int>(index),
                                     cocoa::imageio::boolOption(options, kCGImageSourceShouldCache, true)));
}

CGImageRef CGImageSourceCreateThumbnailAtIndex(CGImageSourceRef source, std::size_t index, id options) {
    if (!source)
        return nullptr;
    cocoa::imageio::SourceStorage& storage = cocoa::imageio::sourceOf(source, __func__);
    bool fromImage =
        cocoa::imageio::boolOption(options, kCGImageSourceCreateThumbnailFromImageIfAbsent, false) ||
        cocoa::imageio::boolOption(options, kCGImageSourceCreateThumbnailFromImageAlways, false);
    if (!fromImage || index >= static_cast<std::size_t>(storage.count))
        return nullptr;
    const std::optional<cocoa::imageio::ImageInfo> info =
        cocoa::imageio::infoAt(storage, static_cast<int>(index));
    if (!info)
        return nullptr;
    const std::optional<double> maxPixelSize =
        cocoa::imageio::numberOption(options, kCGImageSourceThumbnailMaxPixelSize);
    QImage image =
        cocoa::imageio::thumbnailImage(storage, static_cast<int>(index), *info, maxPixelSize,
                                       cocoa::imageio::boolOption(options, kCGImageSourceShouldCache, false));
    if (image.isNull())
        return nullptr;
    if (cocoa::imageio::boolOption(options, kCGImageSourceCreateThumbnailWithTransform, false))
        image = cocoa::imageio::upright(image, info->transformation);
    return cocoa::makeCGImage(cocoa::imageio::fitted(image, maxPixelSize));
}

namespace cocoa {

CGImageSourceRef createImageSourceAtPath(const std::string& path) {
    return cocoa::imageio::sourceFromFile(QString::fromStdString(path));
}

} // namespace cocoa
