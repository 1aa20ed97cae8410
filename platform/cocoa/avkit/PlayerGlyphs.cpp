#include "platform/cocoa/avkit/PlayerGlyphs.h"

#include <QPainter>

namespace cocoa::avkit {

QPainterPath playGlyph(bool playing) {
    QPainterPath path;
    if (playing) {
        path.addRect(6, 5, 3.5, 12);
        path.addRect(12.5, 5, 3.5, 12);
    } else
        path.addPolygon(QPolygonF({ QPointF(7, 4), QPointF(18, 11), QPointF(7, 18) }));
    return path;
}

QPainterPath stepGlyph(bool forward) {
    QPainterPath path;
    const double sign = forward ? 1 : -1;
    path.addPolygon(
        QPolygonF({ QPointF(11 - 5 * sign, 6), QPointF(11 + 3 * sign, 11), QPointF(11 - 5 * sign, 16) }));
    path.addRect(forward ? 14 : 6, 6, 2, 10);
    return path;
}

QPainterPath boxGlyph(bool withArrow) {
    QPainterPath path;
    path.addRect(5, 6, 12, 2);
    path.addRect(5, 14, 12, 2);
    path.addRect(5, 6, 2, 10);
    path.addRect(15, 6, 2, 10);
    if (withArrow)
        path.addRect(10, 2, 2, 9);
    return path;
}

QPainterPath soundGlyph(bool muted) {
    QPainterPath path;
    path.addPolygon(QPolygonF(
        { QPointF(4, 8), QPointF(8, 8), QPointF(13, 4), QPointF(13, 18), QPointF(8, 14), QPointF(4, 14) }));
    if (!muted)
        path.addRect(15, 8, 2, 6);
    return path;
}

QPainterPath pictureInPictureGlyph(bool back) {
    QPainterPath path;
    path.addRect(3, 5, 16, 1.5);
    path.addRect(3, 15.5, 16, 1.5);
    path.addRect(3, 5, 1.5, 12);
    path.addRect(17.5, 5, 1.5, 12);
    path.addRect(back ? 6 : 10, back ? 8 : 10.5, 6, 4);
    return path;
}

QPainterPath closeGlyph() {
    QPainterPath path;
    path.addPolygon(QPolygonF({ QPointF(5, 6.5), QPointF(6.5, 5), QPointF(17, 15.5), QPointF(15.5, 17) }));
    path.closeSubpath();
    path.addPolygon(QPolygonF({ QPointF(15.5, 5), QPointF(17, 6.5), QPointF(6.5, 17), QPointF(5, 15.5) }));
    path.closeSubpath();
    path.setFillRule(Qt::WindingFill);
    return path;
}

void drawGlyph(QPainter& painter, const QRectF& box, const QPainterPath& path) {
    if (box.isEmpty())
        return;
    painter.save();
    painter.translate(box.topLeft());
    painter.scale(box.width() / 22, box.height() / 22);
    painter.fillPath(path, Qt::white);
    painter.restore();
}

} // namespace cocoa::avkit
