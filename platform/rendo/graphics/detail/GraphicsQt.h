#pragma once

// How a surface hands its QPainter to a Graphics. Platform code only.
//
// A control paints like this; the Graphics must not draw once the painter has ended:
//
//     QPainter painter(widget);
//     auto g = rendo::detail::makeGraphics(painter, widget->width(), widget->height(),
//                                          widget->devicePixelRatioF(), /*cgFlipped*/ true);
//     control.Paint(g);
//     rendo::detail::endGraphics(*g);

#include "platform/cocoa/coregraphics/CGBase.h"
#include "platform/rendo/graphics/Graphics.h"

#include <QPainter>

#include <functional>
#include <memory>

namespace rendo::detail {

struct GraphicsSurface {
    // Active on the surface; the Graphics draws with the painter's current state.
    QPainter* painter { nullptr };
    // Set when the Graphics owns the painter (a picture's); it ends with the Graphics.
    std::unique_ptr<QPainter> ownedPainter;
    // The surface's size in the painter's units.
    double width { 0 };
    double height { 0 };
    // Device pixels per painter unit: the widget's device pixel ratio, 1 for a picture.
    double deviceScale { 1 };
    // Whether the CGContext of Handle(5) has y downward (a flipped view) or upward (a bitmap).
    bool cgFlipped { false };
    // A context made on the same painter that the Graphics takes over as its Handle(5) (and
    // releases when it ends), with the map from the Graphics' space to the context's user space;
    // nullptr to make one on first request.
    CGContextRef cgContext { nullptr };
    QTransform graphicsToCGUser;
    // Hears of each text the Graphics (and those made from it by Clip) draws: its frame in the
    // surface's space, and whether it was cut short with an ellipsis. A list learns so where its
    // cells' texts lie and which of them elide.
    std::function<void(const QRectF& frame, bool elided)> textDrawn;
};

Ref<Graphics> makeGraphics(QPainter& painter, double width, double height, double deviceScale,
                           bool cgFlipped);

// The painter is about to end: the Graphics gives up its CGContext and stops drawing, and so do the
// Graphics made from it by Clip.
void endGraphics(Graphics& graphics);

} // namespace rendo::detail
