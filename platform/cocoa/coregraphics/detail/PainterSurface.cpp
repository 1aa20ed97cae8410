#include "platform/cocoa/coregraphics/detail/PainterSurface.h"

#include "platform/cocoa/coregraphics/TransientImageQt.h"

#include <QPaintDevice>

#include <cmath>

namespace cocoa::cg {

namespace {

// Images and pixmaps measure themselves in pixels, other devices (widgets) in logical units.
bool measuresPixels(const QPaintDevice* device) {
    return device->devType() == QInternal::Image || device->devType() == QInternal::Pixmap;
}

} // namespace

PainterSurface::PainterSurface(QPainter* painter)
    : m_painter(painter) {
    const QPaintDevice* device = painter->device();
    m_pixelRatio = device->devicePixelRatio();
    if (measuresPixels(device)) {
        m_pixelSize = QSize(device->width(), device->height());
        m_logicalSize = QSizeF(m_pixelSize) / m_pixelRatio;
    } else {
        m_logicalSize = QSizeF(device->width(), device->height());
        m_pixelSize = QSize(static_cast<int>(std::ceil(m_logicalSize.width() * m_pixelRatio)),
                            static_cast<int>(std::ceil(m_logicalSize.height() * m_pixelRatio)));
    }
}

QPainter* PainterSurface::beginPainting() {
    if (!m_painter || !m_painter->isActive())
        return nullptr;
    m_painter->save();
    return m_painter;
}

void PainterSurface::endPainting() {
    if (m_painter && m_painter->isActive())
        m_painter->restore();
}

QImage* PainterSurface::pixels() {
    if (!m_painter || m_painter->device()->devType() != QInternal::Image)
        return nullptr;
    return static_cast<QImage*>(m_painter->device());
}

QImage PainterSurface::newLayer() const {
    return transientImage(m_pixelSize, QImage::Format_ARGB32_Premultiplied, m_pixelRatio);
}

QImage PainterSurface::newLayer(const QRect& area) const {
    if (m_pixelRatio != std::round(m_pixelRatio))
        return {};
    return transientImage(area.size() * m_pixelRatio, QImage::Format_ARGB32_Premultiplied, m_pixelRatio);
}

// A view drawn by its ancestor's widget paints under a clip to its place: only that much can show.
std::optional<QRectF> PainterSurface::shownArea() const {
    if (!m_painter || !m_painter->isActive() || !m_painter->hasClipping())
        return std::nullopt;
    return m_painter->worldTransform().mapRect(m_painter->clipBoundingRect());
}

} // namespace cocoa::cg
