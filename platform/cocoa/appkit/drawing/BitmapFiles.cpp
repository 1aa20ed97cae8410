#include "platform/cocoa/appkit/drawing/BitmapFiles.h"

#include <QFileInfo>
#include <QImageReader>

namespace cocoa::drawing {

namespace {

// The formats Qt's own library decodes, by file suffix.
constexpr const char* kBuiltinSuffixes[] = { "png", "bmp", "ppm", "pgm", "pbm", "xbm", "xpm" };

// How far into XML text an SVG document's root element is looked for.
constexpr qsizetype kSvgSniffBytes = 4096;

QByteArray builtinFormatOf(const QString& path) {
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    for (const char* builtin : kBuiltinSuffixes)
        if (suffix == builtin)
            return suffix;
    return {};
}

} // namespace

QImage readImageFile(const QString& path) {
    if (const QByteArray format = builtinFormatOf(path); !format.isEmpty()) {
        QImageReader named(path, format);
        named.setAutoDetectImageFormat(false);
        if (QImage image = named.read(); !image.isNull())
            return image;
    }
    return QImageReader(path).read();
}

QByteArray formatOfData(const QByteArray& bytes) {
    static const QByteArray png("\x89PNG\r\n\x1a\n", 8);
    if (bytes.startsWith(png))
        return "png";
    const QByteArray start = bytes.left(kSvgSniffBytes).trimmed();
    if ((start.startsWith("<?xml") || start.startsWith("<svg")) && start.contains("<svg"))
        return "svg";
    return {};
}

} // namespace cocoa::drawing
