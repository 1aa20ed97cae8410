#include "platform/cocoa/quartzcore/TimingCurve.h"

#include <algorithm>
#include <cmath>

namespace cocoa::quartzcore {

namespace {

constexpr double kEpsilon = 1e-7;

// One coordinate of the curve, and its slope, at parameter s.
double bezier(double p1, double p2, double s) {
    double inverse = 1 - s;
    return 3 * inverse * inverse * s * p1 + 3 * inverse * s * s * p2 + s * s * s;
}

double slope(double p1, double p2, double s) {
    double inverse = 1 - s;
    return 3 * inverse * inverse * p1 + 6 * inverse * s * (p2 - p1) + 3 * s * s * (1 - p2);
}

} // namespace

double TimingCurve::valueAt(double t) const {
    double time = std::clamp(t, 0.0, 1.0);
    double cx1 = std::clamp(x1, 0.0, 1.0);
    double cx2 = std::clamp(x2, 0.0, 1.0);
    double s = time;
    for (int i = 0; i < 8; ++i) {
        double error = bezier(cx1, cx2, s) - time;
        if (std::fabs(error) < kEpsilon)
            return bezier(y1, y2, s);
        double d = slope(cx1, cx2, s);
        if (std::fabs(d) < 1e-6)
            break;
        s -= error / d;
    }
    double low = 0, high = 1;
    s = time;
    while (high - low > kEpsilon) {
        if (bezier(cx1, cx2, s) < time)
            low = s;
        else
            high = s;
        s = (low + high) / 2;
    }
    return bezier(y1, y2, s);
}

} // namespace cocoa::quartzcore
