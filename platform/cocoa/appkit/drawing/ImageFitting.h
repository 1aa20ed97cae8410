#pragma once

// How image views and buttons fit an image into their room (their `imageScaling`) and tint a
// template image with their `contentTintColor`: one rule for every control that shows an image.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QSizeF>

namespace cocoa::appkit {

// NSImageScaling.
constexpr unsigned long kImageScaleProportionallyDown = 0;
constexpr unsigned long kImageScaleAxesIndependently = 1;
constexpr unsigned long kImageScaleNone = 2;
constexpr unsigned long kImageScaleProportionallyUpOrDown = 3;

// The size an image of `natural` size is shown at in `room`.
inline QSizeF scaledImageSize(unsigned long scaling, QSizeF natural, QSizeF room) {
    switch (scaling) {
    case kImageScaleAxesIndependently:
        return room;
    case kImageScaleNone:
        return natural;
    case kImageScaleProportionallyDown:
        return natural.scaled(room, Qt::KeepAspectRatio).boundedTo(natural);
    default:
        return natural.scaled(room, Qt::KeepAspectRatio);
    }
}

// The image's visible pixels in `tint`, each keeping its alpha.
inline QImage tintedImage(QImage image, const QColor& tint) {
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter tinting(&image);
    tinting.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tinting.fillRect(image.rect(), tint);
    return image;
}

} // namespace cocoa::appkit
