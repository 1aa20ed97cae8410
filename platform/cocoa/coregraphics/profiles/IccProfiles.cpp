// The colour profile module (libkivo_cocoa_profiles.so): the ICC profiles made with Little CMS, which
// the platform loads at the first named colour space that needs one, so that a program maps no colour
// management library before it draws or writes in such a space.

#include "platform/cocoa/coregraphics/detail/ColorProfiles.h"

#include <lcms2.h>

#include <memory>

namespace cocoa::cg {

namespace {

struct ProfileCloser {
    void operator()(void* profile) const { cmsCloseProfile(profile); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;

struct CurveFreer {
    void operator()(cmsToneCurve* curve) const { cmsFreeToneCurve(curve); }
};
using Curve = std::unique_ptr<cmsToneCurve, CurveFreer>;

Curve toneCurveOf(const TransferCurve& curve) {
    const cmsFloat64Number parameters[] = { curve.gamma, curve.a, curve.b, curve.c, curve.d };
    return Curve(cmsBuildParametricToneCurve(nullptr, 4, parameters));
}

Profile makeProfile(const NamedProfile& named) {
    Curve curve = toneCurveOf(named.curve);
    if (!curve)
        return nullptr;
    if (!named.primaries) {
        const cmsCIExyY white { 0.3457, 0.3585, 1.0 };
        return Profile(cmsCreateGrayProfile(&white, curve.get()));
    }
    const Primaries& p = *named.primaries;
    const cmsCIExyY white { p.whiteX, p.whiteY, 1.0 };
    const cmsCIExyYTRIPLE primaries { { p.redX, p.redY, 1.0 },
                                      { p.greenX, p.greenY, 1.0 },
                                      { p.blueX, p.blueY, 1.0 } };
    cmsToneCurve* curves[3] = { curve.get(), curve.get(), curve.get() };
    return Profile(cmsCreateRGBProfile(&white, &primaries, curves));
}

// Version 2 descriptions and curves, which every reader of image files knows.
bool describe(void* profile, const QString& description) {
    cmsSetProfileVersion(profile, 2.1);
    cmsMLU* text = cmsMLUalloc(nullptr, 1);
    const bool done = text && cmsMLUsetASCII(text, "en", "US", description.toLatin1().constData()) &&
                      cmsWriteTag(profile, cmsSigProfileDescriptionTag, text);
    cmsMLUfree(text);
    return done;
}

} // namespace

} // namespace cocoa::cg

extern "C" bool kivoMakeIccProfile(const cocoa::cg::NamedProfile& named, QByteArray& bytes) {
    using namespace cocoa::cg;
    Profile profile = makeProfile(named);
    if (!profile || !describe(profile.get(), named.description))
        return false;
    cmsUInt32Number size = 0;
    if (!cmsSaveProfileToMem(profile.get(), nullptr, &size) || size == 0)
        return false;
    bytes = QByteArray(qsizetype(size), '\0');
    return cmsSaveProfileToMem(profile.get(), bytes.data(), &size);
}
