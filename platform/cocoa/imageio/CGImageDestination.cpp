// The image-destination class: one image and its properties, written by Qt's image writer when the
// destination is finalised.

#include "platform/cocoa/imageio/ImageIO.h"

#include "platform/cocoa/coregraphics/CGImageQt.h"
#include "platform/cocoa/coregraphics/detail/Objects.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/cocoa/imageio/ImageTypes.h"
#include "platform/cocoa/imageio/Options.h"
#include "platform/objc/ObjC.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <QtDebug>

#include <cmath>

namespace cocoa::imageio {

namespace {

struct DestinationStorage {
    QString path;         // the file written, or empty when writing into `data`
    cocoa::Retained data; // an NSMutableData
    QByteArray format;
    QImage image;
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

// The Qt format of a writable type; empty, with a warning, when the arguments cannot make a
// destination.
QByteArray writableFormat(const QString& type, std::size_t count, const char* function) {
    QByteArray format = qtFormatOfType(type);
    if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format)) {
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

// The "{TIFF}" texts become the image's texts, which the PNG, JPEG and TIFF writers store.
void addTexts(QImage& image, id tiff) {
    static const std::pair<const char*, const char*> keys[] = {
        { "Software", "Software" },
        { "Artist", "Author" },
        { "Copyright", "Copyright" },
        { "HostComputer", "HostComputer" },
        { "ImageDescription", "Description" },
    };
    for (const auto& [property, text] : keys) {
        QString value = textIn(tiff, property);
        if (!value.isEmpty())
            image.setText(text, value);
    }
}

void applyProperties(QImageWriter& writer, QImage& image, id properties) {
    if (std::optional<double> quality = numberOption(properties, kCGImageDestinationLossyCompressionQuality))
        writer.setQuality(static_cast<int>(std::lround(std::clamp(*quality, 0.0, 1.0) * 100)));
    constexpr double kInchesPerMeter = 1 / 0.0254;
    if (std::optional<double> dpi = numberOption(properties, kCGImagePropertyDPIWidth))
        image.setDotsPerMeterX(static_cast<int>(std::lround(*dpi * kInchesPerMeter)));
    if (std::optional<double> dpi = numberOption(properties, kCGImagePropertyDPIHeight))
        image.setDotsPerMeterY(static_cast<int>(std::lround(*dpi * kInchesPerMeter)));
    addTexts(image, optionValue(properties, kCGImagePropertyTIFFDictionary));
    id jfif = optionValue(properties, kCGImagePropertyJFIFDictionary);
    writer.setProgressiveScanWrite(boolOption(jfif, kCGImagePropertyJFIFIsProgressive, false));
}

bool write(DestinationStorage& storage, QIODevice& device) {
    QImageWriter writer(&device, storage.format);
    QImage image = storage.image;
    applyProperties(writer, image, storage.properties.get());
    if (writer.write(image))
        return true;
    qWarning("CGImageDestinationFinalize: %s", qPrintable(writer.errorString()));
    return false;
}

bool writeFile(DestinationStorage& storage) {
    QSaveFile file(storage.path);
    return file.open(QIODevice::WriteOnly) && write(storage, file) && file.commit();
}

bool writeData(DestinationStorage& storage) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!write(storage, buffer))
        return false;
    const QByteArray& bytes = buffer.data();
    objc::send<void>(storage.data.get(), "appendBytes:length:"_sel,
                     static_cast<const void*>(bytes.constData()), static_cast<NSUInteger>(bytes.size()));
    return true;
}

void registerDestinationClass() {
    objc::ClassBuilder("CGImageDestination", "NSObject").storage(s_destination).registerClass();
}

objc::ClassLoader s_cgImageDestinationLoader { objc::LoadOrder::CoreGraphics, &registerDestinationClass };

} // namespace

} // namespace cocoa::imageio

using namespace cocoa::imageio;

CGImageDestinationRef CGImageDestinationCreateWithURL(id url, id type, std::size_t count, id options) {
    QString path = pathOfURL(url);
    if (path.isEmpty() || !type)
        return nullptr;
    return destinationAtPath(path, cocoa::toQString(type), count, __func__);
}

CGImageDestinationRef CGImageDestinationCreateWithData(id data, id type, std::size_t count, id options) {
    if (!data || !type)
        return nullptr;
    QByteArray format = writableFormat(cocoa::toQString(type), count, __func__);
    return format.isEmpty() ? nullptr : newDestination(QString(), data, format);
}

id CGImageDestinationCopyTypeIdentifiers() {
    return newTypeArray(writableTypes());
}

void CGImageDestinationAddImage(CGImageDestinationRef destination, CGImageRef image, id properties) {
    if (!destination || !image) {
        qWarning("CGImageDestinationAddImage: %s is NULL.", destination ? "image" : "destination");
        return;
    }
    DestinationStorage& storage = destinationOf(destination, __func__);
    if (storage.hasImage || storage.finalized) {
        qWarning("CGImageDestinationAddImage: the destination holds its one image already.");
        return;
    }
    storage.image = cocoa::toQImage(image);
    storage.properties = cocoa::Retained(properties);
    storage.hasImage = true;
}

bool CGImageDestinationFinalize(CGImageDestinationRef destination) {
    if (!destination)
        return false;
    DestinationStorage& storage = destinationOf(destination, __func__);
    if (storage.finalized || !storage.hasImage) {
        qWarning("CGImageDestinationFinalize: %s.",
                 storage.finalized ? "finalized already" : "no image was added");
        return false;
    }
    storage.finalized = true;
    return storage.path.isEmpty() ? writeData(storage) : writeFile(storage);
}

namespace cocoa {

CGImageDestinationRef createImageDestinationAtPath(const std::string& path, const std::string& type) {
    return destinationAtPath(QString::fromStdString(path), QString::fromStdString(type), 1, __func__);
}

} // namespace cocoa
