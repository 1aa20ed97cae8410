#pragma once

// What an image destination hands its format's writer: the image, its colour space and the
// properties the caller gave. Each writer stores what its format holds and converts the rest:
// alpha is composited on white where the format has none, depths the format lacks are rounded to
// the nearest it has, and a grey image becomes RGB where the format has no grey.

#include "platform/cocoa/coregraphics/detail/ColorProfiles.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace cocoa::imageio {

struct ImageToWrite {
    QImage image;
    bool grey = false;
    bool hasAlpha = false;
    std::size_t bitsPerComponent = 8;
    bool floatComponents = false;
    // The colour space's ICC profile, empty when it has none.
    QByteArray iccProfile;
    std::optional<cg::Primaries> primaries;
    std::optional<int> quality; // 0...100
    double dpiWidth = 72;
    double dpiHeight = 72;
    bool progressive = false;
    // The "{TIFF}" texts by their ImageIO key ("Software", "Artist", "Copyright", "HostComputer",
    // "ImageDescription"), in that order, those given only.
    std::vector<std::pair<QString, QString>> texts;

    QString text(const char* key) const;
};

// The file's bytes, or false with `error` set.
using ImageWriter = bool (*)(const ImageToWrite& image, QByteArray& bytes, QString& error);

// Through the coder module, loaded at the first image written in one of these formats
// (ModuleWriters.cpp).
bool writeJPEG(const ImageToWrite& image, QByteArray& bytes, QString& error);
bool writeTIFF(const ImageToWrite& image, QByteArray& bytes, QString& error);
bool writeHEIC(const ImageToWrite& image, QByteArray& bytes, QString& error);
bool writeOpenEXR(const ImageToWrite& image, QByteArray& bytes, QString& error);

// Whether this build can encode HEIC (libheif needs an HEVC encoder).
bool canWriteHEIC();

} // namespace cocoa::imageio
