#pragma once

// The device of a painter that someone else owns (a Graphics painting a widget or a picture). Each
// drawing operation saves the painter's state and restores it afterwards, so the owner's own state
// survives CoreGraphics calls. Once the owner detaches the surface, drawing does nothing.

#include "platform/cocoa/coregraphics/detail/Surface.h"

namespace cocoa::cg {

class PainterSurface final : public Surface {
public:
    explicit PainterSurface(QPainter* painter);

    QPainter* beginPainting() override;
    void endPainting() override;
    QImage* pixels() override;
    QImage newLayer() const override;
    QImage newLayer(const QRect& area) const override;
    QSizeF size() const override { return m_logicalSize; }
    std::optional<QRectF> shownArea() const override;

    void detach() { m_painter = nullptr; }

private:
    QPainter* m_painter;
    QSizeF m_logicalSize;
    QSize m_pixelSize;
    qreal m_pixelRatio;
};

} // namespace cocoa::cg
