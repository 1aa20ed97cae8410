// NSColorSpace: one shared object per space. The RGB spaces differ in name only (ColorValue.h).

#include "platform/cocoa/appkit/drawing/ColorObjects.h"
#include "platform/cocoa/appkit/drawing/DrawingRegistration.h"
#include "platform/cocoa/coregraphics/CGColorSpace.h"
#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/objc/ObjC.h"

#include <map>
#include <mutex>

namespace cocoa::drawing {

namespace {

struct SpaceData {
    ColorSpaceId space = ColorSpaceId::GenericRGB;
};

objc::Ivars<SpaceData> s_space;

struct SpaceInfo {
    ColorSpaceId space;
    const char* factory;
    const char* localizedName;
    const char* cgName; // the CoreGraphics colour space it matches
};

constexpr SpaceInfo kSpaces[] = {
    { ColorSpaceId::GenericRGB, "genericRGBColorSpace", "Generic RGB colorspace", "kCGColorSpaceGenericRGB" },
    { ColorSpaceId::DeviceRGB, "deviceRGBColorSpace", "Device RGB colorspace", "kCGColorSpaceGenericRGB" },
    { ColorSpaceId::SRGB, "sRGBColorSpace", "sRGB IEC61966-2.1 colorspace", "kCGColorSpaceSRGB" },
    { ColorSpaceId::ExtendedSRGB, "extendedSRGBColorSpace", "Extended sRGB colorspace",
      "kCGColorSpaceExtendedSRGB" },
    { ColorSpaceId::DisplayP3, "displayP3ColorSpace", "Display P3 colorspace", "kCGColorSpaceDisplayP3" },
    { ColorSpaceId::GenericGray, "genericGrayColorSpace", "Generic Gray colorspace",
      "kCGColorSpaceGenericGray" },
    { ColorSpaceId::DeviceGray, "deviceGrayColorSpace", "Device Gray colorspace",
      "kCGColorSpaceGenericGray" },
    { ColorSpaceId::GenericGamma22Gray, "genericGamma22GrayColorSpace", "Generic Gray Gamma 2.2 colorspace",
      "kCGColorSpaceGenericGrayGamma2_2" },
    { ColorSpaceId::ExtendedGray, "extendedGenericGamma22GrayColorSpace", "Extended Gray colorspace",
      "kCGColorSpaceExtendedGray" },
};

const SpaceInfo& infoOf(ColorSpaceId space) {
    for (const SpaceInfo& info : kSpaces)
        if (info.space == space)
            return info;
    return kSpaces[0];
}

Class spaceClass() {
    static Class cls = cocoa::requireClass("NSColorSpace");
    return cls;
}

id makeSpace(ColorSpaceId space) {
    id object = objc::send<id>(objc::send<id>(reinterpret_cast<id>(spaceClass()), "alloc"_sel), "init"_sel);
    s_space(object).space = space;
    return object;
}

id cgColorSpace(id self, SEL) {
    CGColorSpaceRef space = CGColorSpaceCreateWithName(makeNSString(infoOf(s_space(self).space).cgName));
    return objc_autorelease(asId(space));
}

} // namespace

id colorSpaceObject(ColorSpaceId space) {
    static std::mutex lock;
    static std::map<ColorSpaceId, Retained> shared;
    std::lock_guard guard(lock);
    auto found = shared.find(space);
    if (found == shared.end())
        found = shared.emplace(space, Retained::adopt(makeSpace(space))).first;
    return found->second.get();
}

std::optional<ColorSpaceId> colorSpaceIdOf(id space) {
    if (!space || !cocoa::isKind(space, spaceClass()))
        return std::nullopt;
    return s_space(space).space;
}

void registerColorSpaceClass() {
    objc::ClassBuilder builder("NSColorSpace", "NSObject");
    builder.storage(s_space);
    builder
        .method("colorSpaceModel",
                [](id self, SEL) {
                    return isGraySpace(s_space(self).space) ? NSColorSpaceModelGray : NSColorSpaceModelRGB;
                })
        .method("numberOfColorComponents",
                [](id self, SEL) { return NSInteger(isGraySpace(s_space(self).space) ? 1 : 3); })
        .method("localizedName",
                [](id self, SEL) { return makeNSString(infoOf(s_space(self).space).localizedName); })
        .method("description",
                [](id self, SEL) { return makeNSString(infoOf(s_space(self).space).localizedName); })
        .method("CGColorSpace", &cgColorSpace)
        .method("copyWithZone:", [](id self, SEL, void*) { return objc_retain(self); });
    // One method serves every factory: the selector names the space.
    for (const SpaceInfo& info : kSpaces)
        builder.classMethod(info.factory, [](id, SEL cmd) {
            for (const SpaceInfo& candidate : kSpaces)
                if (sel_getName(cmd) == std::string_view(candidate.factory))
                    return colorSpaceObject(candidate.space);
            return nil;
        });
    builder.registerClass();
    markAvailableFrom("NSColorSpace", "extendedSRGBColorSpace", 10, 12);
    markAvailableFrom("NSColorSpace", "displayP3ColorSpace", 10, 12);
}

} // namespace cocoa::drawing
