#pragma once

// Text, colours, alignments and pictures between the framework's values and Qt's (and AppKit's
// images).

#include "platform/cocoa/appkit/drawing/DrawingQt.h"
#include "platform/cocoa/appkit/drawing/PixmapIcon.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/core/Color.h"
#include "platform/rendo/core/StringQt.h"
#include "platform/rendo/graphics/Picture.h"
#include "platform/rendo/ui/controls/TextAlignments.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace rendo::detail {

// Qt's widgets count in int; framework values beyond that saturate.
inline int toQtInt(std::int64_t value) {
    return int(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

inline Qt::Alignment horizontalAlignment(TextAlignments alignment) {
    switch (alignment) {
    case TextAlignments::Center:
        return Qt::AlignHCenter;
    case TextAlignments::Right:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

inline QColor toQColor(Color color) {
    return QColor(color.Red(), color.Green(), color.Blue(), 255 - color.Transparency());
}

inline Color fromQColor(const QColor& color) {
    return RGB(color.red(), color.green(), color.blue(), 255 - color.alpha());
}

// Nil gives an empty icon.
inline QIcon toQIcon(const Ref<Picture>& picture) {
    return picture ? cocoa::drawing::pixmapIcon(QPixmap::fromImage(toQImage(*picture, 1))) : QIcon();
}

// An AppKit image's size in whole points; empty for nil.
inline QSize pointSizeOf(id image) {
    const NSSize size = image ? objc::send<NSSize>(image, "size"_sel) : NSZeroSize;
    return QSize(int(std::ceil(size.width)), int(std::ceil(size.height)));
}

// The pixels a point of the bitmap that pictureFromNSImage's picture draws with on a surface of
// `scale` pixels a point.
inline int pictureFactorFor(double scale) {
    return scale > 1 ? 2 : 1;
}

// An AppKit image as a picture of its size in points, with a bitmap at one pixel per point and one at
// two made when first needed (drawn on a double-resolution screen, read through IndexedImage), so
// that it stays sharp there and costs nothing elsewhere; Nil for nil or an empty image.
inline Ref<Picture> pictureFromNSImage(id image) {
    const QSize points = pointSizeOf(image);
    const QImage single = points.isEmpty() ? QImage() : cocoa::toQImage(image, points);
    if (single.isNull())
        return nullptr;
    const QSize doubled = points * 2;
    auto makeDoubled = [kept = cocoa::Retained(image), doubled]() -> Ref<Picture> {
        const QImage pixels = cocoa::toQImage(kept.get(), doubled);
        return pixels.isNull() ? nullptr : pictureFromQImage(pixels);
    };
    return New<Picture>(points.width(), points.height(), std::vector { pictureFromQImage(single) },
                        std::vector { Picture::DeferredBitmap { doubled.width(), doubled.height(),
                                                                std::move(makeDoubled) } });
}

} // namespace rendo::detail
