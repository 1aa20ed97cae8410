#pragma once

// What a context paints on: a bitmap (BitmapSurface) or another painter's device (PainterSurface).
// Coordinates on a surface are its painter's logical device coordinates, y down; transparency layers
// and shadows are images of the same geometry, so a path or clip means the same on all of them.

#include <QImage>
#include <QPainter>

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
    // Size in logical device units; the y-up device space is flipped at its height.
    virtual QSizeF size() const = 0;
};

} // namespace cocoa::cg
