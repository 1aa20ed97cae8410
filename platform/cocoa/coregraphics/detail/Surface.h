#pragma once

// What a context paints on: a bitmap (BitmapSurface) or another painter's device (PainterSurface).
// Coordinates on a surface are its painter's logical device coordinates, y down; transparency layers
// and shadows are images of the same geometry, or of a part of it placed at its origin, so a path or
// clip means the same on all of them.

#include <QImage>
#include <QPainter>

#include <optional>

namespace cocoa::cg {

class Surface {
public:
    virtual ~Surface() = default;

    // The painter for one drawing operation, and the end of that operation (a surface that keeps its
    // pixels in another layout converts them here).
    virtual QPainter* beginPainting() = 0;
    virtual void endPainting() = 0;
    // The pixels painted, for blend modes Qt has no composition mode for; null when they cannot be
    // reached (a widget).
    virtual QImage* pixels() = 0;
    // A transparent image of the surface's geometry, for layers and shadows.
    virtual QImage newLayer() const = 0;
    // A transparent image of the part `area` (whole logical units) of the surface's geometry, for a
    // layer drawn only there; null where its pixels would not line up with the surface's (a pixel
    // ratio that is not whole).
    virtual QImage newLayer(const QRect& area) const = 0;
    // Where the surface's top-left lies in painting space: a layer of a part lies at that part.
    virtual QPoint origin() const { return {}; }
    // The part of painting space that drawing can change, when less than the whole surface (a
    // painter's clip).
    virtual std::optional<QRectF> shownArea() const { return std::nullopt; }
    // Size in logical device units; the y-up device space is flipped at its height.
    virtual QSizeF size() const = 0;
};

} // namespace cocoa::cg
