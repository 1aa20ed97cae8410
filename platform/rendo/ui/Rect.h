#pragma once

// The framework's rectangle: Left, Top, Width and Height in points, y downward. Right and Bottom
// are Left + Width and Top + Height.

#include "platform/rendo/core/Object.h"

namespace rendo {

class Rect : public Object {
public:
    Rect() = default;
    Rect(double left, double top, double width, double height)
        : m_left(left)
        , m_top(top)
        , m_width(width)
        , m_height(height) {}

    double Left() const { return m_left; }
    void setLeft(double left) { m_left = left; }
    double Top() const { return m_top; }
    void setTop(double top) { m_top = top; }
    double Width() const { return m_width; }
    void setWidth(double width) { m_width = width; }
    double Height() const { return m_height; }
    void setHeight(double height) { m_height = height; }
    double Right() const { return m_left + m_width; }
    double Bottom() const { return m_top + m_height; }

    bool Contains(double x, double y) const {
        return x >= m_left && x < Right() && y >= m_top && y < Bottom();
    }

private:
    double m_left { 0 };
    double m_top { 0 };
    double m_width { 0 };
    double m_height { 0 };
};

} // namespace rendo
