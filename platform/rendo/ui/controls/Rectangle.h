#pragma once

// A filled rectangle with a border inside its edges, corners rounded by CornerRadius.

#include "platform/rendo/core/Color.h"
#include "platform/rendo/ui/RectControl.h"

namespace rendo {

class Rectangle : public RectControl {
public:
    Rectangle() = default;

    Color FillColor() const { return m_fillColor; }
    void setFillColor(Color color);
    Color BorderColor() const { return m_borderColor; }
    void setBorderColor(Color color);
    // InvalidArgumentException for a negative thickness or radius.
    double BorderThickness() const { return m_borderThickness; }
    void setBorderThickness(double thickness);
    double CornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);

protected:
    void drawControl(QPainter& painter, const QRectF& area) override;

private:
    Color m_fillColor { RGB(255, 255, 255) };
    Color m_borderColor { RGB(0, 0, 0) };
    double m_borderThickness { 1 };
    double m_cornerRadius { 0 };
};

} // namespace rendo
