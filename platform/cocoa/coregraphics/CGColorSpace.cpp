// The colour-space class and the table of named spaces.

#include "platform/cocoa/coregraphics/CGColorSpace.h"

#include "platform/cocoa/coregraphics/detail/ColorSpaceData.h"
#include "platform/cocoa/coregraphics/detail/Objects.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/objc/ObjC.h"

#include <QStringList>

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
    std::optional<QColorSpace::NamedColorSpace> profile;
};

const NamedSpace kNamedSpaces[] = {
    { kCGColorSpaceSRGB, kCGColorSpaceModelRGB, "sRGB IEC61966-2.1", QColorSpace::SRgb },
    { kCGColorSpaceGenericRGB, kCGColorSpaceModelRGB, "Generic RGB Profile", std::nullopt },
    { kCGColorSpaceGenericRGBLinear, kCGColorSpaceModelRGB, "Generic RGB Linear Profile",
      QColorSpace::SRgbLinear },
    { kCGColorSpaceLinearSRGB, kCGColorSpaceModelRGB, "sRGB Linear", QColorSpace::SRgbLinear },
    { kCGColorSpaceExtendedSRGB, kCGColorSpaceModelRGB, "Extended sRGB", QColorSpace::SRgb },
    { kCGColorSpaceExtendedLinearSRGB, kCGColorSpaceModelRGB, "Extended Linear sRGB",
      QColorSpace::SRgbLinear },
    { kCGColorSpaceDisplayP3, kCGColorSpaceModelRGB, "Display P3", QColorSpace::DisplayP3 },
    { kCGColorSpaceDCIP3, kCGColorSpaceModelRGB, "DCI-P3", std::nullopt },
    { kCGColorSpaceAdobeRGB1998, kCGColorSpaceModelRGB, "Adobe RGB (1998)", QColorSpace::AdobeRgb },
    { kCGColorSpaceROMMRGB, kCGColorSpaceModelRGB, "ROMM RGB: ISO 22028-2:2013", QColorSpace::ProPhotoRgb },
    { kCGColorSpaceITUR_709, kCGColorSpaceModelRGB, "ITU-R BT.709", std::nullopt },
    { kCGColorSpaceITUR_2020, kCGColorSpaceModelRGB, "ITU-R BT.2020", std::nullopt },
    { kCGColorSpaceGenericGray, kCGColorSpaceModelMonochrome, "Generic Gray Profile", std::nullopt },
    { kCGColorSpaceGenericGrayGamma2_2, kCGColorSpaceModelMonochrome, "Generic Gray Gamma 2.2 Profile",
      std::nullopt },
    { kCGColorSpaceLinearGray, kCGColorSpaceModelMonochrome, "Linear Gray", std::nullopt },
    { kCGColorSpaceGenericCMYK, kCGColorSpaceModelCMYK, "Generic CMYK Profile", std::nullopt },
    { kCGColorSpaceGenericLab, kCGColorSpaceModelLab, "Generic Lab Profile", std::nullopt },
    { kCGColorSpaceGenericXYZ, kCGColorSpaceModelXYZ, "Generic XYZ Profile", std::nullopt },
};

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
    return newSpace({ model, componentsOf(model), QString::fromLatin1(name), QString(), std::nullopt });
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

using namespace cocoa::cg;

CGColorSpaceRef CGColorSpaceCreateDeviceRGB() {
    return newDeviceSpace(kCGColorSpaceModelRGB, "kCGColorSpaceDeviceRGB");
}

CGColorSpaceRef CGColorSpaceCreateDeviceGray() {
    return newDeviceSpace(kCGColorSpaceModelMonochrome, "kCGColorSpaceDeviceGray");
}

CGColorSpaceRef CGColorSpaceCreateDeviceCMYK() {
    return newDeviceSpace(kCGColorSpaceModelCMYK, "kCGColorSpaceDeviceCMYK");
}

CGColorSpaceRef CGColorSpaceCreateWithName(id name) {
    if (!name)
        return nullptr;
    QString text = cocoa::toQString(name);
    for (const NamedSpace& named : kNamedSpaces) {
        if (text == QLatin1String(named.name))
            return newSpace({ named.model, componentsOf(named.model), text,
                              QString::fromUtf8(named.profileName), named.profile });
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
    return space ? cocoa::fromQString(colorSpaceData(space, __func__).name) : nil;
}

id CGColorSpaceCopyName(CGColorSpaceRef space) {
    return objc_retain(CGColorSpaceGetName(space));
}

std::size_t CGColorSpaceGetNumberOfComponents(CGColorSpaceRef space) {
    return space ? colorSpaceData(space, __func__).components : 0;
}

CGColorSpaceModel CGColorSpaceGetModel(CGColorSpaceRef space) {
    return space ? colorSpaceData(space, __func__).model : kCGColorSpaceModelUnknown;
}
