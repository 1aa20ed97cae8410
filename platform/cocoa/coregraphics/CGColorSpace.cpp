// The colour-space class and the table of named spaces.

#include "platform/cocoa/coregraphics/CGColorSpace.h"

#include "platform/cocoa/coregraphics/detail/ColorProfiles.h"
#include "platform/cocoa/coregraphics/detail/ColorSpaceData.h"
#include "platform/cocoa/coregraphics/detail/Objects.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/objc/ObjC.h"

#include <QStringList>

#include <map>
#include <mutex>

namespace cocoa::cg {

namespace {

objc::Ivars<ColorSpaceData> s_space;

Class colorSpaceClass() {
    static Class cls = requireClass("CGColorSpace");
    return cls;
}

struct NamedSpace {
    const char* name;
    CGColorSpaceModel model;
    const char* profileName;
    // How the profile is made; no curve: the space has none.
    std::optional<Primaries> primaries;
    std::optional<TransferCurve> curve;
};

constexpr Primaries kSRGBPrimaries { 0.64, 0.33, 0.30, 0.60, 0.15, 0.06, 0.3127, 0.3290 };
constexpr Primaries kGenericPrimaries { 0.63, 0.34, 0.295, 0.605, 0.155, 0.077, 0.3127, 0.3290 };
constexpr Primaries kP3Primaries { 0.680, 0.320, 0.265, 0.690, 0.150, 0.060, 0.3127, 0.3290 };
constexpr Primaries kDCIP3Primaries { 0.680, 0.320, 0.265, 0.690, 0.150, 0.060, 0.314, 0.351 };
constexpr Primaries kAdobePrimaries { 0.64, 0.33, 0.21, 0.71, 0.15, 0.06, 0.3127, 0.3290 };
constexpr Primaries kROMMPrimaries { 0.7347, 0.2653, 0.1596, 0.8404, 0.0366, 0.0001, 0.3457, 0.3585 };
constexpr Primaries kBT2020Primaries { 0.708, 0.292, 0.170, 0.797, 0.131, 0.046, 0.3127, 0.3290 };

constexpr TransferCurve kSRGBCurve { 2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045 };
constexpr TransferCurve kBT709Curve { 1 / 0.45, 1 / 1.099, 0.099 / 1.099, 1 / 4.5, 0.081 };
constexpr TransferCurve kROMMCurve { 1.8, 1, 0, 1.0 / 16, 1.0 / 32 };
constexpr TransferCurve kLinear { 1.0 };

const NamedSpace kNamedSpaces[] = {
    { kCGColorSpaceSRGB, kCGColorSpaceModelRGB, "sRGB IEC61966-2.1", kSRGBPrimaries, kSRGBCurve },
    { kCGColorSpaceGenericRGB, kCGColorSpaceModelRGB, "Generic RGB Profile", kGenericPrimaries,
      TransferCurve { 1.8 } },
    { kCGColorSpaceGenericRGBLinear, kCGColorSpaceModelRGB, "Generic RGB Linear Profile", kGenericPrimaries,
      kLinear },
    { kCGColorSpaceLinearSRGB, kCGColorSpaceModelRGB, "sRGB Linear", kSRGBPrimaries, kLinear },
    { kCGColorSpaceExtendedSRGB, kCGColorSpaceModelRGB, "Extended sRGB", kSRGBPrimaries, kSRGBCurve },
    { kCGColorSpaceExtendedLinearSRGB, kCGColorSpaceModelRGB, "Extended Linear sRGB", kSRGBPrimaries,
      kLinear },
    { kCGColorSpaceDisplayP3, kCGColorSpaceModelRGB, "Display P3", kP3Primaries, kSRGBCurve },
    { kCGColorSpaceDCIP3, kCGColorSpaceModelRGB, "DCI-P3", kDCIP3Primaries, TransferCurve { 2.6 } },
    { kCGColorSpaceAdobeRGB1998, kCGColorSpaceModelRGB, "Adobe RGB (1998)", kAdobePrimaries,
      TransferCurve { 563.0 / 256 } },
    { kCGColorSpaceROMMRGB, kCGColorSpaceModelRGB, "ROMM RGB: ISO 22028-2:2013", kROMMPrimaries, kROMMCurve },
    { kCGColorSpaceITUR_709, kCGColorSpaceModelRGB, "ITU-R BT.709", kSRGBPrimaries, kBT709Curve },
    { kCGColorSpaceITUR_2020, kCGColorSpaceModelRGB, "ITU-R BT.2020", kBT2020Primaries, kBT709Curve },
    { kCGColorSpaceGenericGray, kCGColorSpaceModelMonochrome, "Generic Gray Profile", std::nullopt,
      TransferCurve { 1.8 } },
    { kCGColorSpaceGenericGrayGamma2_2, kCGColorSpaceModelMonochrome, "Generic Gray Gamma 2.2 Profile",
      std::nullopt, TransferCurve { 2.2 } },
    { kCGColorSpaceLinearGray, kCGColorSpaceModelMonochrome, "Linear Gray", std::nullopt, kLinear },
    { kCGColorSpaceGenericCMYK, kCGColorSpaceModelCMYK, "Generic CMYK Profile", std::nullopt, std::nullopt },
    { kCGColorSpaceGenericLab, kCGColorSpaceModelLab, "Generic Lab Profile", std::nullopt, std::nullopt },
    { kCGColorSpaceGenericXYZ, kCGColorSpaceModelXYZ, "Generic XYZ Profile", std::nullopt, std::nullopt },
};

// Made on first use and kept: building a profile costs about a millisecond, and reading it back into
// Qt's colour space about as much again, which every colour made in a named space would pay. Never
// destroyed: a worker thread may still be drawing while the program exits.
struct KeptProfile {
    QByteArray bytes;
    QColorSpace space;
};

const KeptProfile& profileOf(const NamedSpace& named) {
    static auto& s_lock = *new std::mutex;
    static auto& s_profiles = *new std::map<const NamedSpace*, KeptProfile>;
    std::lock_guard lock(s_lock);
    auto found = s_profiles.find(&named);
    if (found == s_profiles.end()) {
        QByteArray bytes =
            named.curve
                ? iccProfileOf({ QString::fromUtf8(named.profileName), named.primaries, *named.curve })
                : QByteArray();
        QColorSpace space = qtColorSpaceOf(bytes);
        found = s_profiles.emplace(&named, KeptProfile { std::move(bytes), std::move(space) }).first;
    }
    return found->second;
}

std::size_t componentsOf(CGColorSpaceModel model) {
    switch (model) {
    case kCGColorSpaceModelMonochrome:
        return 1;
    case kCGColorSpaceModelCMYK:
        return 4;
    default:
        return 3;
    }
}

const char* modelName(CGColorSpaceModel model) {
    switch (model) {
    case kCGColorSpaceModelMonochrome:
        return "kCGColorSpaceModelMonochrome";
    case kCGColorSpaceModelRGB:
        return "kCGColorSpaceModelRGB";
    case kCGColorSpaceModelCMYK:
        return "kCGColorSpaceModelCMYK";
    case kCGColorSpaceModelLab:
        return "kCGColorSpaceModelLab";
    case kCGColorSpaceModelXYZ:
        return "kCGColorSpaceModelXYZ";
    default:
        return "kCGColorSpaceModelUnknown";
    }
}

CGColorSpaceRef newSpace(ColorSpaceData data) {
    id space = class_createInstance(colorSpaceClass(), 0);
    s_space(space) = std::move(data);
    return reinterpret_cast<CGColorSpaceRef>(space);
}

CGColorSpaceRef newDeviceSpace(CGColorSpaceModel model, const char* name) {
    return newSpace(
        { model, componentsOf(model), QString::fromLatin1(name), QString(), {}, {}, std::nullopt });
}

// "<CGColorSpace 0x...> (kCGColorSpaceICCBased; kCGColorSpaceModelRGB; sRGB IEC61966-2.1)", or the
// device space's name in the parentheses.
id describeColorSpace(id self, SEL) {
    const ColorSpaceData& data = s_space(self);
    QString details =
        data.profileName.isEmpty()
            ? data.name
            : QStringList { "kCGColorSpaceICCBased", modelName(data.model), data.profileName }.join("; ");
    return fromQString(
        QString("<CGColorSpace %1> (%2)").arg(QString::asprintf("%p", static_cast<void*>(self)), details));
}

void registerColorSpaceClass() {
    objc::ClassBuilder("CGColorSpace", "NSObject")
        .storage(s_space)
        .method("description", &describeColorSpace)
        .method("debugDescription", &describeColorSpace)
        .registerClass();
}

objc::ClassLoader s_cgColorSpaceLoader { objc::LoadOrder::CoreGraphics, &registerColorSpaceClass };

} // namespace

const ColorSpaceData& colorSpaceData(CGColorSpaceRef space, const char* function) {
    return storageOf(s_space, colorSpaceClass(), asId(space), function);
}

} // namespace cocoa::cg

namespace cg = cocoa::cg;

CGColorSpaceRef CGColorSpaceCreateDeviceRGB() {
    return cg::newDeviceSpace(kCGColorSpaceModelRGB, "kCGColorSpaceDeviceRGB");
}

CGColorSpaceRef CGColorSpaceCreateDeviceGray() {
    return cg::newDeviceSpace(kCGColorSpaceModelMonochrome, "kCGColorSpaceDeviceGray");
}

CGColorSpaceRef CGColorSpaceCreateDeviceCMYK() {
    return cg::newDeviceSpace(kCGColorSpaceModelCMYK, "kCGColorSpaceDeviceCMYK");
}

CGColorSpaceRef CGColorSpaceCreateWithName(id name) {
    if (!name)
        return nullptr;
    QString text = cocoa::toQString(name);
    for (const cg::NamedSpace& named : cg::kNamedSpaces) {
        if (text == QLatin1String(named.name)) {
            const cg::KeptProfile& profile = profileOf(named);
            return cg::newSpace({ named.model, cg::componentsOf(named.model), text,
                                  QString::fromUtf8(named.profileName), profile.bytes, profile.space,
                                  named.primaries });
        }
    }
    return nullptr;
}

CGColorSpaceRef CGColorSpaceRetain(CGColorSpaceRef space) {
    return reinterpret_cast<CGColorSpaceRef>(objc_retain(cocoa::asId(space)));
}

void CGColorSpaceRelease(CGColorSpaceRef space) {
    objc_release(cocoa::asId(space));
}

id CGColorSpaceGetName(CGColorSpaceRef space) {
    return space ? cocoa::fromQString(cg::colorSpaceData(space, __func__).name) : nil;
}

id CGColorSpaceCopyName(CGColorSpaceRef space) {
    return objc_retain(CGColorSpaceGetName(space));
}

std::size_t CGColorSpaceGetNumberOfComponents(CGColorSpaceRef space) {
    return space ? cg::colorSpaceData(space, __func__).components : 0;
}

CGColorSpaceModel CGColorSpaceGetModel(CGColorSpaceRef space) {
    return space ? cg::colorSpaceData(space, __func__).model : kCGColorSpaceModelUnknown;
}

id CGColorSpaceCopyICCData(CGColorSpaceRef space) {
    if (!space || cg::colorSpaceData(space, __func__).iccProfile.isEmpty())
        return nil;
    const QByteArray& bytes = cg::colorSpaceData(space, __func__).iccProfile;
    return objc::send<id>(objc::send<id>(reinterpret_cast<id>(objc_getClass("NSData")), "alloc"_sel),
                          "initWithBytes:length:"_sel, static_cast<const void*>(bytes.constData()),
                          NSUInteger(bytes.size()));
}
