// The image-destination class: one image and its properties, written when the destination is
// finalised: JPEG, TIFF, HEIC and OpenEXR by the format libraries (writers/), which keep the
// metadata, the profile and the depth those formats hold; the other formats by Qt's image writers.

#include "platform/cocoa/imageio/ImageIO.h"

#include "platform/cocoa/coregraphics/CGColorSpace.h"
#include "platform/cocoa/coregraphics/CGImage.h"
#include "platform/cocoa/coregraphics/CGImageQt.h"
#include "platform/cocoa/coregraphics/detail/ColorSpaceData.h"
#include "platform/cocoa/coregraphics/detail/Objects.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/cocoa/foundation/system/AtomicFile.h"
#include "platform/cocoa/imageio/ImageTypes.h"
#include "platform/cocoa/imageio/Options.h"
#include "platform/cocoa/imageio/writers/ImageToWrite.h"
#include "platform/objc/ObjC.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QtDebug>

#include <cmath>
#include <cstring>

namespace cocoa::imageio {

namespace {

struct DestinationStorage {
    QString path;         // the file written, or empty when writing into `data`
    cocoa::Retained data; // an NSMutableData
    QByteArray format;
    ImageToWrite image;
    cocoa::Retained properties;
    bool hasImage = false;
    bool finalized = false;
};

objc::Ivars<DestinationStorage> s_destination;

Class destinationClass() {
    static Class cls = cg::requireClass("CGImageDestination");
    return cls;
}

DestinationStorage& destinationOf(CGImageDestinationRef destination, const char* function) {
    return cg::storageOf(s_destination, destinationClass(), asId(destination), function);
}

// The format of a writable type; empty, with a warning, when the arguments cannot make a
// destination.
QByteArray writableFormat(const QString& type, std::size_t count, const char* function) {
    QByteArray format = qtFormatOfType(type);
    if (format.isEmpty() || !writableTypes().contains(type)) {
        qWarning("%s: cannot write images of type \"%s\".", function, qPrintable(type));
        return {};
    }
    if (count != 1) {
        qWarning("%s: %zu images asked for; a file holds one image.", function, count);
        return {};
    }
    return format;
}

CGImageDestinationRef newDestination(QString path, id data, QByteArray format) {
    id object = class_createInstance(destinationClass(), 0);
    DestinationStorage& storage = s_destination(object);
    storage.path = std::move(path);
    storage.data = cocoa::Retained(data);
    storage.format = std::move(format);
    return reinterpret_cast<CGImageDestinationRef>(object);
}

CGImageDestinationRef destinationAtPath(const QString& path, const QString& type, std::size_t count,
                                        const char* function) {
    QByteArray format = writableFormat(type, count, function);
    if (format.isEmpty())
        return nullptr;
    QFileInfo folder(QFileInfo(path).absolutePath());
    if (path.isEmpty() || !folder.isDir() || !folder.isWritable()) {
        qWarning("%s: cannot write into \"%s\".", function, qPrintable(folder.filePath()));
        return nullptr;
    }
    return newDestination(path, nil, format);
}

QString textIn(id dictionary, const char* key) {
    id value = optionValue(dictionary, key);
    return value && cocoa::isNSString(value) ? cocoa::toQString(value) : QString();
}

const char* const kTIFFTextKeys[] = { "Software", "Artist", "Copyright", "HostComputer", "ImageDescription" };

// Qt's writers keep the texts as PNG text chunks (or a JPEG comment) under these names.
const char* qtTextKey(const QString& key) {
    return key == "Artist" ? "Author" : key == "ImageDescription" ? "Description" : nullptr;
}

void applyProperties(ImageToWrite& image, id properties) {
    if (std::optional<double> quality = numberOption(properties, kCGImageDestinationLossyCompressionQuality))
        image.quality = static_cast<int>(std::lround(std::clamp(*quality, 0.0, 1.0) * 100));
    image.dpiWidth = std::max(numberOption(properties, kCGImagePropertyDPIWidth).value_or(72), 1.0);
    image.dpiHeight = std::max(numberOption(properties, kCGImagePropertyDPIHeight).value_or(72), 1.0);
    id tiff = optionValue(properties, kCGImagePropertyTIFFDictionary);
    for (const char* key : kTIFFTextKeys) {
        QString value = textIn(tiff, key);
        if (!value.isEmpty())
            image.texts.emplace_back(QString::fromLatin1(key), std::move(value));
    }
    id jfif = optionValue(properties, kCGImagePropertyJFIFDictionary);
    image.progressive = boolOption(jfif, kCGImagePropertyJFIFIsProgressive, false);
}

ImageToWrite imageToWrite(CGImageRef image) {
    ImageToWrite made;
    made.image = cocoa::toQImage(image);
    made.hasAlpha = made.image.hasAlphaChannel();
    made.bitsPerComponent = CGImageGetBitsPerComponent(image);
    made.floatComponents = CGImageGetBitmapInfo(image) & kCGBitmapFloatComponents;
    if (CGColorSpaceRef space = CGImageGetColorSpace(image)) {
        const cocoa::cg::ColorSpaceData& data =
            cocoa::cg::colorSpaceData(space, "CGImageDestinationAddImage");
        made.grey = data.model == kCGColorSpaceModelMonochrome;
        made.iccProfile = data.iccProfile;
        made.primaries = data.primaries;
    }
    return made;
}

bool writeWithQt(const ImageToWrite& toWrite, const QByteArray& format, QByteArray& bytes, QString& error) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    QImage image = toWrite.image;
    if (toWrite.quality)
        writer.setQuality(*toWrite.quality);
    constexpr double kInchesPerMeter = 1 / 0.0254;
    image.setDotsPerMeterX(static_cast<int>(std::lround(toWrite.dpiWidth * kInchesPerMeter)));
    image.setDotsPerMeterY(static_cast<int>(std::lround(toWrite.dpiHeight * kInchesPerMeter)));
    for (const auto& [key, value] : toWrite.texts)
        image.setText(qtTextKey(key) ? QString::fromLatin1(qtTextKey(key)) : key, value);
    if (writer.write(image))
        return true;
    error = writer.errorString();
    return false;
}

ImageWriter libraryWriter(const QByteArray& format) {
    if (format == "jpeg")
        return &writeJPEG;
    if (format == "tiff")
        return &writeTIFF;
    if (format == "heic")
        return &writeHEIC;
    if (format == "exr")
        return &writeOpenEXR;
    return nullptr;
}

bool encode(const DestinationStorage& storage, QByteArray& bytes) {
    QString error;
    const ImageWriter writer = libraryWriter(storage.format);
    if (writer ? writer(storage.image, bytes, error)
               : writeWithQt(storage.image, storage.format, bytes, error))
        return true;
    qWarning("CGImageDestinationFinalize: %s", qPrintable(error));
    return false;
}

bool writeData(DestinationStorage& storage) {
    QByteArray bytes;
    if (!encode(storage, bytes))
        return false;
    objc::send<void>(storage.data.get(), "appendBytes:length:"_sel,
                     static_cast<const void*>(bytes.constData()), static_cast<NSUInteger>(bytes.size()));
    return true;
}

bool writeFile(DestinationStorage& storage) {
    QByteArray bytes;
    if (!encode(storage, bytes))
        return false;
    if (const int failure = writeFileAtomically(storage.path, bytes)) {
        qWarning("CGImageDestinationFinalize: cannot write %s: %s", qPrintable(storage.path),
                 std::strerror(failure));
        return false;
    }
    return true;
}

void registerDestinationClass() {
    objc::ClassBuilder("CGImageDestination", "NSObject").storage(s_destination).registerClass();
}

objc::ClassLoader s_cgImageDestinationLoader { objc::LoadOrder::CoreGraphics, &registerDestinationClass };

} // namespace

} // namespace cocoa::imageio

CGImageDestinationRef CGImageDestinationCreateWithURL(id url, id type, std::size_t count, id options) {
    QString path = cocoa::imageio::pathOfURL(url);
    if (path.isEmpty() || !type)
        return nullptr;
    return cocoa::imageio::destinationAtPath(path, cocoa::toQString(type), count, __func__);
}

CGImageDestinationRef CGImageDestinationCreateWithData(id data, id type, std::size_t count, id options) {
    if (!data || !type)
        return nullptr;
    QByteArray format = cocoa::imageio::writableFormat(cocoa::toQString(type), count, __func__);
    return format.isEmpty() ? nullptr : cocoa::imageio::newDestination(QString(), data, format);
}

id CGImageDestinationCopyTypeIdentifiers() {
    return cocoa::imageio::newTypeArray(cocoa::imageio::writableTypes());
}

void CGImageDestinationAddImage(CGImageDestinationRef destination, CGImageRef image, id properties) {
    if (!destination || !image) {
        qWarning("CGImageDestinationAddImage: %s is NULL.", destination ? "image" : "destination");
        return;
    }
    cocoa::imageio::DestinationStorage& storage = cocoa::imageio::destinationOf(destination, __func__);
    if (storage.hasImage || storage.finalized) {
        qWarning("CGImageDestinationAddImage: the destination holds its one image already.");
        return;
    }
    storage.image = cocoa::imageio::imageToWrite(image);
    cocoa::imageio::applyProperties(storage.image, properties);
    storage.properties = cocoa::Retained(properties);
    storage.hasImage = true;
}

bool CGImageDestinationFinalize(CGImageDestinationRef destination) {
    if (!destination)
        return false;
    cocoa::imageio::DestinationStorage& storage = cocoa::imageio::destinationOf(destination, __func__);
    if (storage.finalized || !storage.hasImage) {
        qWarning("CGImageDestinationFinalize: %s.",
                 storage.finalized ? "finalized already" : "no image was added");
        return false;
    }
    storage.finalized = true;
    return storage.path.isEmpty() ? cocoa::imageio::writeData(storage) : cocoa::imageio::writeFile(storage);
}

namespace cocoa {

CGImageDestinationRef createImageDestinationAtPath(const std::string& path, const std::string& type) {
    return cocoa::imageio::destinationAtPath(QString::fromStdString(path), QString::fromStdString(type), 1,
                                             __func__);
}

} // namespace cocoa
