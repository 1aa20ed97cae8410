#pragma once

// Images that live for one paint: transparency layers and a list's paint layer. Their pixels are
// mapped for them alone, read as zero (transparent in every format with alpha) until drawn, take up
// memory only where something was drawn, and go back to the system with the last copy of the image,
// so a layer as large as its widget costs neither a fill nor resident memory after the paint.

#include <QImage>

namespace cocoa {

// A transparent image of `pixels` in `format` (one with alpha) at `devicePixelRatio`.
QImage transientImage(QSize pixels, QImage::Format format, qreal devicePixelRatio);

} // namespace cocoa
