#include "platform/cocoa/appkit/drawing/DrawnIcons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace cocoa::drawing {

namespace {

// Each shape draws in a 32 x 32 box, y down.
struct Palette {
    QColor ink;
    QColor fill;
    QColor accent;
    bool monochrome;
};

void drawFolder(QPainter& p, const Palette& c) {
    QPainterPath tab;
    tab.addRoundedRect(QRectF(3, 6, 12, 6), 1.5, 1.5);
    p.fillPath(tab, c.accent);
    QPainterPath body;
    body.addRoundedRect(QRectF(3, 9, 26, 18), 2, 2);
    p.fillPath(body, c.accent);
}

void drawDocument(QPainter& p, const Palette& c) {
    QPainterPath page;
    page.moveTo(7, 3);
    page.lineTo(20, 3);
    page.lineTo(26, 9);
    page.lineTo(26, 29);
    page.lineTo(7, 29);
    page.closeSubpath();
    p.fillPath(page, c.fill);
    p.setPen(QPen(c.ink, 1.2));
    p.drawPath(page);
    p.drawLine(QPointF(20, 3), QPointF(20, 9));
    p.drawLine(QPointF(20, 9), QPointF(26, 9));
}

void drawApplication(QPainter& p, const Palette& c) {
    p.setBrush(c.accent);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(3, 3, 26, 26), 6, 6);
    p.setPen(QPen(c.fill, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 22), QPointF(16, 9));
    p.drawLine(QPointF(16, 9), QPointF(22, 22));
    p.drawLine(QPointF(12, 18), QPointF(20, 18));
}

void drawComputer(QPainter& p, const Palette& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c.ink);
    p.drawRoundedRect(QRectF(3, 5, 26, 18), 2, 2);
    p.setBrush(c.accent);
    p.drawRect(QRectF(5, 7, 22, 14));
    p.setBrush(c.ink);
    p.drawRect(QRectF(13, 23, 6, 4));
    p.drawRect(QRectF(9, 27, 14, 2));
}

void drawCaution(QPainter& p, const Palette& c) {
    QPainterPath triangle;
    triangle.moveTo(16, 3);
    triangle.lineTo(30, 28);
    triangle.lineTo(2, 28);
    triangle.closeSubpath();
    p.fillPath(triangle, c.monochrome ? c.ink : QColor(255, 196, 0));
    p.setPen(QPen(c.monochrome ? c.fill : c.ink, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, 11), QPointF(16, 19));
    p.drawPoint(QPointF(16, 24));
}

void drawCircleWith(QPainter& p, const Palette& c, const QString& glyph) {
    p.setPen(Qt::NoPen);
    p.setBrush(c.accent);
    p.drawEllipse(QRectF(3, 3, 26, 26));
    QFont font;
    font.setPixelSize(18);
    font.setBold(true);
    p.setFont(font);
    p.setPen(c.fill);
    p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, glyph);
}

void drawGear(QPainter& p, const Palette& c) {
    QPainterPath gear;
    for (int tooth = 0; tooth < 8; ++tooth) {
        const double angle = tooth * std::numbers::pi / 4;
        QPainterPath t;
        t.addRect(QRectF(-3, -14, 6, 6));
        gear.addPath(QTransform().translate(16, 16).rotateRadians(angle).map(t));
    }
    gear.addEllipse(QPointF(16, 16), 10, 10);
    QPainterPath hole;
    hole.addEllipse(QPointF(16, 16), 4, 4);
    p.fillPath(gear.simplified().subtracted(hole), c.ink);
}

void drawPerson(QPainter& p, const Palette& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c.accent);
    p.drawEllipse(QRectF(10, 3, 12, 12));
    QPainterPath body;
    body.addRoundedRect(QRectF(5, 17, 22, 12), 6, 6);
    p.fillPath(body, c.accent);
}

void drawTrash(QPainter& p, const Palette& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c.ink);
    p.drawRect(QRectF(6, 6, 20, 3));
    p.drawRect(QRectF(13, 3, 6, 3));
    QPainterPath can;
    can.moveTo(8, 10);
    can.lineTo(24, 10);
    can.lineTo(22.5, 29);
    can.lineTo(9.5, 29);
    can.closeSubpath();
    p.fillPath(can, c.ink);
}

void drawLines(QPainter& p, const Palette& c, std::initializer_list<QLineF> lines, double width = 3) {
    p.setPen(QPen(c.ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const QLineF& line : lines)
        p.drawLine(line);
}

void drawSearch(QPainter& p, const Palette& c) {
    p.setPen(QPen(c.ink, 3));
    p.drawEllipse(QRectF(5, 5, 16, 16));
    drawLines(p, c, { QLineF(19, 19, 27, 27) }, 4);
}

void drawShare(QPainter& p, const Palette& c) {
    drawLines(p, c, { QLineF(16, 4, 16, 19), QLineF(16, 4, 11, 9), QLineF(16, 4, 21, 9) }, 2.5);
    p.setPen(QPen(c.ink, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({ QPointF(11, 13), QPointF(7, 13), QPointF(7, 28), QPointF(25, 28),
                               QPointF(25, 13), QPointF(21, 13) }));
}

void drawDownload(QPainter& p, const Palette& c) {
    drawLines(
        p, c,
        { QLineF(16, 4, 16, 21), QLineF(16, 21, 10, 15), QLineF(16, 21, 22, 15), QLineF(6, 27, 26, 27) },
        2.5);
}

void drawLock(QPainter& p, const Palette& c) {
    p.setPen(QPen(c.ink, 3));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(9, 4, 14, 16), 0, 180 * 16);
    p.drawLine(QPointF(9, 12), QPointF(9, 15));
    p.drawLine(QPointF(23, 12), QPointF(23, 15));
    p.setPen(Qt::NoPen);
    p.setBrush(c.ink);
    p.drawRoundedRect(QRectF(6, 15, 20, 14), 2, 2);
}

void drawBell(QPainter& p, const Palette& c) {
    QPainterPath bell;
    bell.moveTo(6, 24);
    bell.cubicTo(9, 20, 8, 6, 16, 5);
    bell.cubicTo(24, 6, 23, 20, 26, 24);
    bell.closeSubpath();
    p.fillPath(bell, c.ink);
    p.setPen(Qt::NoPen);
    p.setBrush(c.ink);
    p.drawEllipse(QRectF(13, 25, 6, 5));
}

void drawWindow(QPainter& p, const Palette& c) {
    p.setPen(QPen(c.ink, 2));
    p.setBrush(c.fill);
    p.drawRoundedRect(QRectF(3, 5, 26, 22), 3, 3);
    p.drawLine(QPointF(3, 11), QPointF(29, 11));
}

void drawGrid(QPainter& p, const Palette& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c.ink);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
            p.drawRoundedRect(QRectF(4 + 13 * column, 4 + 13 * row, 11, 11), 2, 2);
}

void drawList(QPainter& p, const Palette& c) {
    drawLines(p, c, { QLineF(11, 8, 28, 8), QLineF(11, 16, 28, 16), QLineF(11, 24, 28, 24) });
    p.setPen(Qt::NoPen);
    p.setBrush(c.ink);
    for (int y : { 8, 16, 24 })
        p.drawEllipse(QPointF(5, y), 2, 2);
}

void drawColumns(QPainter& p, const Palette& c) {
    p.setPen(QPen(c.ink, 2));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(3, 6, 26, 20));
    p.drawLine(QPointF(12, 6), QPointF(12, 26));
    p.drawLine(QPointF(20, 6), QPointF(20, 26));
}

void drawHome(QPainter& p, const Palette& c) {
    QPainterPath house;
    house.moveTo(16, 4);
    house.lineTo(29, 16);
    house.lineTo(25, 16);
    house.lineTo(25, 28);
    house.lineTo(7, 28);
    house.lineTo(7, 16);
    house.lineTo(3, 16);
    house.closeSubpath();
    p.fillPath(house, c.ink);
}

void drawEye(QPainter& p, const Palette& c) {
    QPainterPath eye;
    eye.moveTo(2, 16);
    eye.quadTo(16, 2, 30, 16);
    eye.quadTo(16, 30, 2, 16);
    p.setPen(QPen(c.ink, 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(eye);
    p.setPen(Qt::NoPen);
    p.setBrush(c.ink);
    p.drawEllipse(QPointF(16, 16), 4.5, 4.5);
}

void drawText(QPainter& p, const Palette& c) {
    drawLines(p, c, { QLineF(6, 8, 26, 8), QLineF(16, 8, 16, 26) }, 3.5);
}

void drawStop(QPainter& p, const Palette& c) {
    p.setPen(QPen(c.ink, 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(4, 4, 24, 24));
    drawLines(p, c, { QLineF(11, 11, 21, 21), QLineF(21, 11, 11, 21) }, 2.5);
}

void drawRefresh(QPainter& p, const Palette& c) {
    p.setPen(QPen(c.ink, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(6, 6, 20, 20), 30 * 16, 300 * 16);
    QPainterPath head;
    head.moveTo(27, 5);
    head.lineTo(27, 14);
    head.lineTo(18, 12);
    head.closeSubpath();
    p.fillPath(head, c.ink);
}

void drawStatus(QPainter& p, const QColor& fill) {
    p.setPen(QPen(QColor(0, 0, 0, 80), 1));
    p.setBrush(fill);
    p.drawEllipse(QRectF(8, 8, 16, 16));
}

void drawDimple(QPainter& p, const Palette& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c.ink);
    for (int x : { 10, 16, 22 })
        p.drawEllipse(QPointF(x, 16), 1.5, 1.5);
}

void drawShape(QPainter& p, DrawnShape shape, const Palette& c) {
    switch (shape) {
    case DrawnShape::Folder:
        return drawFolder(p, c);
    case DrawnShape::Document:
        return drawDocument(p, c);
    case DrawnShape::Application:
        return drawApplication(p, c);
    case DrawnShape::Computer:
        return drawComputer(p, c);
    case DrawnShape::Caution:
        return drawCaution(p, c);
    case DrawnShape::Information:
        return drawCircleWith(p, c, QStringLiteral("i"));
    case DrawnShape::Gear:
        return drawGear(p, c);
    case DrawnShape::Person:
        return drawPerson(p, c);
    case DrawnShape::Trash:
        return drawTrash(p, c);
    case DrawnShape::Plus:
        return drawLines(p, c, { QLineF(16, 6, 16, 26), QLineF(6, 16, 26, 16) });
    case DrawnShape::Minus:
        return drawLines(p, c, { QLineF(6, 16, 26, 16) });
    case DrawnShape::Check:
        return drawLines(p, c, { QLineF(6, 17, 13, 24), QLineF(13, 24, 26, 8) });
    case DrawnShape::Search:
        return drawSearch(p, c);
    case DrawnShape::Share:
        return drawShare(p, c);
    case DrawnShape::Download:
        return drawDownload(p, c);
    case DrawnShape::Lock:
        return drawLock(p, c);
    case DrawnShape::Bell:
        return drawBell(p, c);
    case DrawnShape::Window:
        return drawWindow(p, c);
    case DrawnShape::Grid:
        return drawGrid(p, c);
    case DrawnShape::List:
        return drawList(p, c);
    case DrawnShape::Columns:
        return drawColumns(p, c);
    case DrawnShape::Home:
        return drawHome(p, c);
    case DrawnShape::Eye:
        return drawEye(p, c);
    case DrawnShape::Text:
        return drawText(p, c);
    case DrawnShape::Stop:
        return drawStop(p, c);
    case DrawnShape::Refresh:
        return drawRefresh(p, c);
    case DrawnShape::StatusNone:
        return drawStatus(p, QColor(200, 200, 200));
    case DrawnShape::StatusAvailable:
        return drawStatus(p, QColor(40, 200, 64));
    case DrawnShape::Dimple:
        return drawDimple(p, c);
    case DrawnShape::Generic:
        break;
    }
    p.setPen(QPen(c.ink, 2));
    p.setBrush(c.fill);
    p.drawRoundedRect(QRectF(4, 4, 24, 24), 5, 5);
}

class DrawnIconEngine final : public QIconEngine {
public:
    DrawnIconEngine(DrawnShape shape, bool monochrome)
        : m_shape(shape)
        , m_monochrome(monochrome) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->translate(rect.topLeft());
        painter->scale(rect.width() / 32.0, rect.height() / 32.0);
        const Palette palette = m_monochrome
                                    ? Palette { Qt::black, Qt::white, Qt::black, true }
                                    : Palette { QColor(60, 60, 67), Qt::white, QColor(64, 156, 255), false };
        drawShape(*painter, m_shape, palette);
        painter->restore();
    }

    QIconEngine* clone() const override { return new DrawnIconEngine(m_shape, m_monochrome); }

private:
    DrawnShape m_shape;
    bool m_monochrome;
};

} // namespace

QIcon drawnIcon(DrawnShape shape, bool monochrome) {
    return QIcon(new DrawnIconEngine(shape, monochrome));
}

} // namespace cocoa::drawing
