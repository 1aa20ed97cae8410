#include "platform/rendo/ui/listbox/ListboxArea.h"

#include "platform/cocoa/coregraphics/TransientImageQt.h"
#include "platform/rendo/system/UnhandledException.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace rendo::detail {

ListboxArea::ListboxArea(ListboxAreaOwner& owner)
    : m_owner(&owner) {
    setFrameShape(QFrame::NoFrame);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Moves without a button reach the list's MouseMove.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

void ListboxArea::paintEvent(QPaintEvent* event) {
    if (!m_owner)
        return;
    const double scale = viewport()->devicePixelRatioF();
    const QSize pixels(int(std::ceil(viewport()->width() * scale)),
                       int(std::ceil(viewport()->height() * scale)));
    QImage layer = cocoa::transientImage(pixels, QImage::Format_ARGB32_Premultiplied, scale);
    // Each rectangle of the region apart, so redrawing two distant rows paints those two alone.
    for (const QRect& area : event->region()) {
        QPainter painter(&layer);
        painter.setClipRect(area);
        runReportingExceptions([&] { m_owner->paintLayer(painter, area); });
        if (!m_owner)
            return;
    }
    QPainter painter(viewport());
    painter.setClipRegion(event->region());
    painter.drawImage(QPoint(0, 0), layer);
}

void ListboxArea::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !m_owner)
        return QAbstractScrollArea::mousePressEvent(event);
    const QPointF point = event->position();
    runReportingExceptions(
        [&] { m_owner->pressedAt(int(std::floor(point.x())), int(std::floor(point.y()))); });
}

void ListboxArea::mouseMoveEvent(QMouseEvent* event) {
    if (m_owner && event->buttons() == Qt::NoButton) {
        const QPointF point = event->position();
        runReportingExceptions(
            [&] { m_owner->hoveredAt(int(std::floor(point.x())), int(std::floor(point.y()))); });
    }
    QAbstractScrollArea::mouseMoveEvent(event);
}

void ListboxArea::keyPressEvent(QKeyEvent* event) {
    bool taken = false;
    if (m_owner)
        runReportingExceptions([&] { taken = m_owner->keyPressed(event->key()); });
    if (!taken)
        QAbstractScrollArea::keyPressEvent(event);
}

// Only the selected rows look different with the focus: Qt's own handling repainted every row.
void ListboxArea::focusInEvent(QFocusEvent*) {
    if (m_owner)
        runReportingExceptions([&] { m_owner->focusChanged(); });
}

void ListboxArea::focusOutEvent(QFocusEvent*) {
    if (m_owner)
        runReportingExceptions([&] { m_owner->focusChanged(); });
}

void ListboxArea::wheelEvent(QWheelEvent* event) {
    event->ignore();
}

} // namespace rendo::detail
