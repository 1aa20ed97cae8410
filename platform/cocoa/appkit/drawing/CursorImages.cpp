#include "platform/cocoa/appkit/drawing/CursorImages.h"

#include <QPainter>
#include <QPainterPath>

#include <string_view>

namespace cocoa::drawing {

namespace {

// Shapes are drawn in a 24-point box, y down, edged in the opposite of their fill, as macOS draws
// cursors: a white hand edged in black, a black arrow edged in white, so that every cursor shows on
// a light ground and on a dark one.
void outlined(QPainter& p, const QPainterPath& path, const QColor& fill = Qt::white) {
    const QColor edge = fill == QColor(Qt::black) ? Qt::white : Qt::black;
    p.setPen(QPen(edge, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(path);
}

// The overlapping parts of a shape as one outline, their overlaps inside it: under the odd-even rule
// that simplified() takes by default they would be holes, and a hand's palm would show black.
QPainterPath united(QPainterPath parts) {
    parts.setFillRule(Qt::WindingFill);
    return parts.simplified();
}

QPainterPath arrowPath() {
    QPainterPath path;
    path.moveTo(4, 2);
    path.lineTo(4, 19);
    path.lineTo(8.5, 15);
    path.lineTo(11.5, 21.5);
    path.lineTo(14, 20.5);
    path.lineTo(11, 14);
    path.lineTo(16.5, 14);
    path.closeSubpath();
    return path;
}

void drawArrow(QPainter& p) {
    outlined(p, arrowPath(), Qt::black);
}

void drawBadge(QPainter& p, const QColor& fill, const QPainterPath& glyph) {
    p.setPen(QPen(Qt::white, 1));
    p.setBrush(fill);
    p.drawEllipse(QRectF(13, 13, 10, 10));
    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(glyph);
}

void drawCopy(QPainter& p) {
    drawArrow(p);
    QPainterPath plus;
    plus.moveTo(18, 15.5);
    plus.lineTo(18, 20.5);
    plus.moveTo(15.5, 18);
    plus.lineTo(20.5, 18);
    drawBadge(p, QColor(40, 180, 60), plus);
}

void drawLink(QPainter& p) {
    drawArrow(p);
    QPainterPath hook;
    hook.moveTo(15.5, 20.5);
    hook.quadTo(16, 16, 20.5, 16);
    hook.moveTo(18.5, 14.5);
    hook.lineTo(20.5, 16);
    hook.lineTo(18.5, 17.5);
    drawBadge(p, Qt::black, hook);
}

void drawNotAllowed(QPainter& p) {
    drawArrow(p);
    QPainterPath slash;
    slash.addEllipse(QRectF(15, 15, 6, 6));
    slash.moveTo(16, 20);
    slash.lineTo(20, 16);
    drawBadge(p, QColor(220, 40, 40), slash);
}

void drawContextualMenu(QPainter& p) {
    drawArrow(p);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(14, 12, 9, 10));
    for (double y : { 14.5, 17.0, 19.5 })
        p.drawLine(QPointF(15.5, y), QPointF(21.5, y));
}

void drawIBeam(QPainter& p) {
    QPainterPath beam;
    beam.moveTo(9, 3);
    beam.quadTo(12, 3, 12, 5);
    beam.quadTo(12, 3, 15, 3);
    beam.moveTo(12, 5);
    beam.lineTo(12, 19);
    beam.moveTo(9, 21);
    beam.quadTo(12, 21, 12, 19);
    beam.quadTo(12, 21, 15, 21);
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(beam);
    p.setPen(QPen(Qt::black, 1.5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(beam);
}

void drawVerticalIBeam(QPainter& p) {
    p.translate(24, 0);
    p.rotate(90);
    drawIBeam(p);
}

void drawCrosshair(QPainter& p) {
    QPainterPath cross;
    cross.moveTo(12, 2);
    cross.lineTo(12, 22);
    cross.moveTo(2, 12);
    cross.lineTo(22, 12);
    p.setPen(QPen(Qt::white, 3));
    p.drawPath(cross);
    p.setPen(QPen(Qt::black, 1));
    p.drawPath(cross);
}

QPainterPath handPath(bool open) {
    QPainterPath path;
    path.addRoundedRect(QRectF(6, 10, 13, 11), 4, 4);
    const double top = open ? 3 : 8;
    for (int finger = 0; finger < 4; ++finger)
        path.addRoundedRect(QRectF(6.5 + finger * 3.2, top + (finger == 0 || finger == 3 ? 1.5 : 0), 3, 10),
                            1.5, 1.5);
    path.addRoundedRect(QRectF(open ? 2 : 4, 12, 5, 3), 1.5, 1.5);
    return united(path);
}

void drawOpenHand(QPainter& p) {
    outlined(p, handPath(true));
}

void drawClosedHand(QPainter& p) {
    outlined(p, handPath(false));
}

void drawPointingHand(QPainter& p) {
    QPainterPath path;
    path.addRoundedRect(QRectF(6, 11, 13, 11), 4, 4);
    path.addRoundedRect(QRectF(8, 2, 3.5, 14), 1.75, 1.75);
    for (int finger = 0; finger < 3; ++finger)
        path.addRoundedRect(QRectF(11.2 + finger * 2.7, 8.5, 2.7, 7), 1.3, 1.3);
    outlined(p, united(path));
}

// A double- or single-headed arrow along x through the centre.
QPainterPath resizeArrow(bool left, bool right) {
    QPainterPath path;
    path.moveTo(left ? 7 : 10, 10.5);
    path.lineTo(right ? 17 : 14, 10.5);
    path.lineTo(right ? 17 : 14, right ? 7 : 10.5);
    if (right) {
        path.lineTo(22, 12);
        path.lineTo(17, 17);
    }
    path.lineTo(right ? 17 : 14, 13.5);
    path.lineTo(left ? 7 : 10, 13.5);
    if (left) {
        path.lineTo(7, 17);
        path.lineTo(2, 12);
        path.lineTo(7, 7);
    }
    path.lineTo(left ? 7 : 10, 10.5);
    if (!left)
        path.addRect(QRectF(10, 5, 2, 14));
    if (!right)
        path.addRect(QRectF(12, 5, 2, 14));
    return united(path);
}

QPainterPath turned(const QPainterPath& path, double degrees) {
    return QTransform().translate(12, 12).rotate(degrees).translate(-12, -12).map(path);
}

void drawResizeLeftRight(QPainter& p) {
    outlined(p, resizeArrow(true, true), Qt::black);
}
void drawResizeLeft(QPainter& p) {
    outlined(p, resizeArrow(true, false), Qt::black);
}
void drawResizeRight(QPainter& p) {
    outlined(p, resizeArrow(false, true), Qt::black);
}
void drawResizeUpDown(QPainter& p) {
    outlined(p, turned(resizeArrow(true, true), 90), Qt::black);
}
void drawResizeUp(QPainter& p) {
    outlined(p, turned(resizeArrow(true, false), 90), Qt::black);
}
void drawResizeDown(QPainter& p) {
    outlined(p, turned(resizeArrow(false, true), 90), Qt::black);
}
void drawResizeNorthWestSouthEast(QPainter& p) {
    outlined(p, turned(resizeArrow(true, true), 45), Qt::black);
}
void drawResizeNorthEastSouthWest(QPainter& p) {
    outlined(p, turned(resizeArrow(true, true), -45), Qt::black);
}

void drawPoof(QPainter& p) {
    QPainterPath cloud;
    for (const QRectF& puff :
         { QRectF(3, 8, 9, 9), QRectF(8, 4, 10, 10), QRectF(12, 9, 9, 9), QRectF(6, 12, 11, 8) })
        cloud.addEllipse(puff);
    outlined(p, united(cloud));
}

constexpr StandardCursor kCursors[] = {
    { "arrowCursor", Qt::ArrowCursor, { 4, 2 }, &drawArrow },
    { "IBeamCursor", Qt::IBeamCursor, { 12, 12 }, &drawIBeam },
    { "IBeamCursorForVerticalLayout", std::nullopt, { 12, 12 }, &drawVerticalIBeam },
    { "pointingHandCursor", Qt::PointingHandCursor, { 9.5, 2 }, &drawPointingHand },
    { "closedHandCursor", Qt::ClosedHandCursor, { 12, 12 }, &drawClosedHand },
    { "openHandCursor", Qt::OpenHandCursor, { 12, 12 }, &drawOpenHand },
    { "crosshairCursor", Qt::CrossCursor, { 12, 12 }, &drawCrosshair },
    { "resizeLeftRightCursor", Qt::SizeHorCursor, { 12, 12 }, &drawResizeLeftRight },
    { "resizeLeftCursor", Qt::SizeHorCursor, { 12, 12 }, &drawResizeLeft },
    { "resizeRightCursor", Qt::SizeHorCursor, { 12, 12 }, &drawResizeRight },
    { "resizeUpDownCursor", Qt::SizeVerCursor, { 12, 12 }, &drawResizeUpDown },
    { "resizeUpCursor", Qt::SizeVerCursor, { 12, 12 }, &drawResizeUp },
    { "resizeDownCursor", Qt::SizeVerCursor, { 12, 12 }, &drawResizeDown },
    { "_windowResizeNorthWestSouthEastCursor",
      Qt::SizeFDiagCursor,
      { 12, 12 },
      &drawResizeNorthWestSouthEast },
    { "_windowResizeNorthEastSouthWestCursor",
      Qt::SizeBDiagCursor,
      { 12, 12 },
      &drawResizeNorthEastSouthWest },
    { "operationNotAllowedCursor", Qt::ForbiddenCursor, { 4, 2 }, &drawNotAllowed },
    { "dragLinkCursor", Qt::DragLinkCursor, { 4, 2 }, &drawLink },
    { "dragCopyCursor", Qt::DragCopyCursor, { 4, 2 }, &drawCopy },
    { "contextualMenuCursor", std::nullopt, { 4, 2 }, &drawContextualMenu },
    { "disappearingItemCursor", std::nullopt, { 12, 12 }, &drawPoof },
};

} // namespace

std::span<const StandardCursor> standardCursors() {
    return kCursors;
}

const StandardCursor* findStandardCursor(std::string_view selector) {
    for (const StandardCursor& cursor : kCursors)
        if (selector == cursor.selector)
            return &cursor;
    return nullptr;
}

QImage standardCursorImage(const StandardCursor& cursor, double scale) {
    const int side = int(kCursorSize * scale);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
    cursor.draw(painter);
    return image;
}

} // namespace cocoa::drawing
