#pragma once

// ICC profiles of the named colour spaces, made with Little CMS from each space's primaries, white
// point and transfer curve, and described by the profile names CoreGraphics gives them, so an image
// written in a space names it. Made once per space, in the colour profile module (PlatformModule.h),
// which maps Little CMS only once a profile is needed; thread-safe.

#include <QByteArray>
#include <QColorSpace>
#include <QString>

#include <optional>

namespace cocoa::cg {

inline constexpr const char* kProfileModule = "kivo_cocoa_profiles";

// Chromaticities (CIE xy) of an RGB space's primaries and white point.
struct Primaries {
    double redX, redY, greenX, greenY, blueX, blueY, whiteX, whiteY;
};

// A tone curve of ICC parametric type 3: Y = (a·X + b)^g for X ≥ d, else c·X (a pure power: a 1,
// b, c and d 0).
struct TransferCurve {
    double gamma, a = 1, b = 0, c = 0, d = 0;
};

struct NamedProfile {
    QString description;
    std::optional<Primaries> primaries; // none: a grey space
    TransferCurve curve;
};

// The profile's ICC bytes; empty when Little CMS cannot make it, or when the module cannot be loaded
// (the log says why).
QByteArray iccProfileOf(const NamedProfile& profile);

// The Qt colour space of an RGB profile (invalid for grey ones, which Qt cannot attach to images).
QColorSpace qtColorSpaceOf(const QByteArray& iccProfile);

extern "C" {
// The module's entry point: the profile's ICC bytes into `bytes`; false when Little CMS cannot make it.
bool kivoMakeIccProfile(const NamedProfile& profile, QByteArray& bytes);
}

} // namespace cocoa::cg
