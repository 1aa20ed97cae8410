#include "platform/cocoa/imageio/ImageTypes.h"

#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/imageio/writers/ImageToWrite.h"
#include "platform/objc/ObjC.h"

#include <QImageReader>
#include <QImageWriter>

namespace cocoa::imageio {

namespace {

struct ImageType {
    const char* uti;
    const char* format;
};

// In the order the type lists give them.
const ImageType kTypes[] = {
    { "public.png", "png" },
    { "public.jpeg", "jpeg" },
    { "public.tiff", "tiff" },
    { "com.compuserve.gif", "gif" },
    { "com.microsoft.bmp", "bmp" },
    { "com.microsoft.ico", "ico" },
    { "com.apple.icns", "icns" },
    { "org.webmproject.webp", "webp" },
    { "public.heic", "heic" },
    { "public.heif", "heif" },
    { "public.avif", "avif" },
    { "public.jpeg-2000", "jp2" },
    { "com.ilm.openexr-image", "exr" },
    { "com.truevision.tga-image", "tga" },
    { "public.pbm", "pbm" },
    { "public.pgm", "pgm" },
    { "public.ppm", "ppm" },
    { "public.xbitmap-image", "xbm" },
};

QStringList typesIn(const QList<QByteArray>& formats) {
    QStringList types;
    for (const ImageType& type : kTypes) {
        if (formats.contains(type.format))
            types << QString::fromLatin1(type.uti);
    }
    return types;
}

} // namespace

QByteArray qtFormatOfType(const QString& uti) {
    for (const ImageType& type : kTypes) {
        if (uti == QLatin1String(type.uti))
            return type.format;
    }
    return {};
}

QString typeOfQtFormat(const QByteArray& format) {
    QByteArray name = format.toLower() == "jpg" ? QByteArray("jpeg") : format.toLower();
    for (const ImageType& type : kTypes) {
        if (name == type.format)
            return QString::fromLatin1(type.uti);
    }
    return {};
}

QStringList readableTypes() {
    return typesIn(QImageReader::supportedImageFormats());
}

// JPEG and TIFF have writers of their own (writers/), so do HEIC and OpenEXR, which Qt cannot write.
QStringList writableTypes() {
    QList<QByteArray> formats = QImageWriter::supportedImageFormats();
    formats << "jpeg"
            << "tiff"
            << "exr";
    if (canWriteHEIC())
        formats << "heic";
    return typesIn(formats);
}

id newTypeArray(const QStringList& types) {
    id array = objc::send<id>(
        objc::send<id>(reinterpret_cast<id>(objc_lookUpClass("NSMutableArray")), "alloc"_sel), "init"_sel);
    for (const QString& type : types)
        objc::send<void>(array, "addObject:"_sel, fromQString(type));
    return array;
}

} // namespace cocoa::imageio
