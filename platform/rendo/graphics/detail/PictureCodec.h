#pragma once

// Image files and data in and out of QImage, for Picture and the clipboard. Internal to
// platform/rendo/graphics.

#include "platform/rendo/graphics/Picture.h"

#include <QByteArray>
#include <QImage>

#include <string>

namespace rendo::detail {

// The image in `data`, turned upright by its orientation tag. UnsupportedFormatException naming
// `source` when no reader understands the data or the data is damaged.
QImage decodeImage(const QByteArray& data, const std::string& source);

// UnsupportedFormatException when Qt has no writer for the format.
QByteArray encodeImage(const QImage& image, Picture::Formats format, int quality);

} // namespace rendo::detail
