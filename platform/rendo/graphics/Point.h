#pragma once

// A position on a drawing surface, in the surface's units.

namespace rendo {

struct Point {
    double X { 0 };
    double Y { 0 };

    friend constexpr bool operator==(const Point&, const Point&) = default;
};

} // namespace rendo
