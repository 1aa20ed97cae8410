#pragma once

// Images that live for one paint: transparency layers and a list's paint layer. Their pixels are
// mapped for them alone and made present in one request (page by page, the first touches cost a list's
// repaint 40 % more), read as zero (transparent in every format with alpha) until drawn, and go back
// to the system with the last copy of the image, so a layer as large as its widget costs no fill of
// its own and no resident memory after the paint.

#include <QImage>

namespace cocoa {

// A transparent image of `pixels` in `format` (one with alpha) at `devicePixelRatio`.
QImage transientImage(QSize pixels, QImage::Format format, qreal devicePixelRatio);

} // namespace cocoa
