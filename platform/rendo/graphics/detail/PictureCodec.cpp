#include "platform/rendo/graphics/detail/PictureCodec.h"

#include "platform/rendo/graphics/UnsupportedFormatException.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace rendo::detail {

namespace {

struct FormatInfo {
    const char* name;
    bool keepsAlpha;
};

FormatInfo infoOf(Picture::Formats format) {
    switch (format) {
    case Picture::Formats::PNG:
        return { "png", true };
    case Picture::Formats::JPEG:
        return { "jpeg", false };
    case Picture::Formats::BMP:
        return { "bmp", false };
    case Picture::Formats::TIFF:
        return { "tiff", true };
    case Picture::Formats::GIF:
        return { "gif", false };
    }
    throw UnsupportedFormatException("Unknown picture format " + std::to_string(static_cast<int>(format)) +
                                     ".");
}

// Formats without transparency show transparent pixels as white, as a page would, instead of the
// black their colour channels hold.
QImage flattenedOnWhite(const QImage& image) {
    QImage flat(image.size(), QImage::Format_RGB32);
    flat.setDotsPerMeterX(image.dotsPerMeterX());
    flat.setDotsPerMeterY(image.dotsPerMeterY());
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.drawImage(0, 0, image);
    return flat;
}

} // namespace

QImage decodeImage(const QByteArray& data, const std::string& source) {
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        throw UnsupportedFormatException(
            source + " cannot be read as a picture: " + reader.errorString().toStdString() + ".");
    return image;
}

QByteArray encodeImage(const QImage& image, Picture::Formats format, int quality) {
    const FormatInfo info = infoOf(format);
    if (!QImageWriter::supportedImageFormats().contains(info.name))
        throw UnsupportedFormatException(std::string("Pictures cannot be written as ") + info.name +
                                         " here: no writer for it is installed.");
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, info.name);
    writer.setQuality(quality);
    const bool flatten = !info.keepsAlpha && image.hasAlphaChannel();
    if (!writer.write(flatten ? flattenedOnWhite(image) : image))
        throw UnsupportedFormatException(std::string("The picture cannot be written as ") + info.name + ": " +
                                         writer.errorString().toStdString() + ".");
    return bytes;
}

} // namespace rendo::detail
