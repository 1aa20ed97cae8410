#pragma once

// How image views and buttons fit an image into their room (their `imageScaling`) and tint a
// template image with their `contentTintColor`: one rule for every control that shows an image.

#include "platform/cocoa/appkit/drawing/PixmapIcon.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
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

// The icon's pixmap at `size` (device-independent pixels) and `ratio`, its visible pixels in `tint`:
// how a template image shows in a Qt control, in the control's text colour.
inline QIcon tintedIcon(const QIcon& icon, QSize size, qreal ratio, const QColor& tint) {
    return drawing::pixmapIcon(QPixmap::fromImage(tintedImage(icon.pixmap(size, ratio).toImage(), tint)));
}

} // namespace cocoa::appkit
