#pragma once

// The framework's core geometry objects: a point, a size, and a rectangle made of an origin and a
// size. They are objects, so a Variant holds them by reference; each is immutable, so sharing one is
// safe. The classic rectangle of windows and controls (ui/Rect.h) is another class.

#include "platform/rendo/core/Object.h"

namespace rendo::core {

class Point : public Object {
public:
    Point(double x, double y)
        : m_x(x)
        , m_y(y) {}

    double X() const { return m_x; }
    double Y() const { return m_y; }

private:
    double m_x;
    double m_y;
};

class Size : public Object {
public:
    Size(double width, double height)
        : m_width(width)
        , m_height(height) {}

    double Width() const { return m_width; }
    double Height() const { return m_height; }

private:
    double m_width;
    double m_height;
};

class Rect : public Object {
public:
    Rect(const Ref<Point>& origin, const Ref<core::Size>& size);
    Rect(double left, double top, double width, double height);

    const Ref<Point>& Origin() const { return m_origin; }
    const Ref<core::Size>& Size() const { return m_size; }
    double Left() const { return m_origin->X(); }
    double Top() const { return m_origin->Y(); }
    double Width() const { return m_size->Width(); }
    double Height() const { return m_size->Height(); }

private:
    Ref<Point> m_origin;
    Ref<core::Size> m_size;
};

} // namespace rendo::core
