#pragma once

// The glyphs of the player's controls, drawn in a 22-point box, and their painting into a button's
// box of any size. Shared by the player view's overlay and the picture-in-picture window.

#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace cocoa::avkit {

QPainterPath playGlyph(bool playing);
QPainterPath stepGlyph(bool forward);
QPainterPath boxGlyph(bool withArrow);
QPainterPath soundGlyph(bool muted);
// A frame with a small picture in its lower right corner; `back` moves the small picture to the
// upper left, for putting the picture back.
QPainterPath pictureInPictureGlyph(bool back);
QPainterPath closeGlyph();

// Paints `path` white, scaled from its 22-point box into `box`; nothing for an empty box.
void drawGlyph(QPainter& painter, const QRectF& box, const QPainterPath& path);

} // namespace cocoa::avkit
