#pragma once

// A timing curve: the cubic Bézier from (0, 0) to (1, 1) through two control points, read as progress
// (y) against time (x).

namespace cocoa::quartzcore {

struct TimingCurve {
    double x1 = 0, y1 = 0, x2 = 1, y2 = 1;

    // The progress at time `t` (clamped to 0...1): solves x(s) = t for the curve parameter s, by
    // Newton's method with bisection as the fallback, and answers y(s). Control x values outside 0...1
    // are clamped, so x(s) never turns back and every time has one answer.
    double valueAt(double t) const;
};

} // namespace cocoa::quartzcore
