// The colour class. A colour keeps its space retained and its components in an array that never
// moves, so CGColorGetComponents can hand out a pointer into it.

#include "platform/cocoa/coregraphics/CGColor.h"

#include "platform/cocoa/coregraphics/CGColorQt.h"
#include "platform/cocoa/coregraphics/CGColorSpace.h"
#include "platform/cocoa/coregraphics/detail/ColorSpaceData.h"
#include "platform/cocoa/coregraphics/detail/Objects.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/ObjC.h"

#include <QStringList>

#include <algorithm>
#include <vector>

namespace cocoa::cg {

namespace {

struct ColorData {
    Retained space;
    std::vector<CGFloat> components;
};

objc::Ivars<ColorData> s_color;

Class colorClass() {
    static Class cls = requireClass("CGColor");
    return cls;
}

ColorData& colorData(CGColorRef color, const char* function) {
    return storageOf(s_color, colorClass(), asId(color), function);
}

CGColorSpaceRef spaceOf(const ColorData& data) {
    return reinterpret_cast<CGColorSpaceRef>(data.space.get());
}

CGColorRef newColor(CGColorSpaceRef space, std::vector<CGFloat> components) {
    id color = class_createInstance(colorClass(), 0);
    s_color(color) = { Retained(asId(space)), std::move(components) };
    return reinterpret_cast<CGColorRef>(color);
}

// Takes over the new space, whose only owner becomes the colour.
CGColorRef newColorInNewSpace(CGColorSpaceRef space, std::vector<CGFloat> components) {
    CGColorRef color = newColor(space, std::move(components));
    CGColorSpaceRelease(space);
    return color;
}

CGColorRef newColorNamed(const char* spaceName, std::vector<CGFloat> components) {
    return newColorInNewSpace(CGColorSpaceCreateWithName(makeNSString(spaceName)), std::move(components));
}

bool isSupported(CGColorSpaceModel model) {
    return model == kCGColorSpaceModelMonochrome || model == kCGColorSpaceModelRGB ||
           model == kCGColorSpaceModelCMYK;
}

id describe(id self, SEL) {
    const ColorData& data = s_color(self);
    QStringList numbers;
    for (CGFloat component : data.components)
        numbers << QString::number(component);
    QString space = toQString(objc::send<id>(data.space.get(), "description"_sel));
    return fromQString(QString("<CGColor %1> [%2] ( %3 )")
                           .arg(QString::asprintf("%p", static_cast<void*>(self)), space, numbers.join(' ')));
}

void registerColorClass() {
    objc::ClassBuilder("CGColor", "NSObject")
        .storage(s_color)
        .method("description", &describe)
        .registerClass();
}

objc::ClassLoader s_cgColorLoader { objc::LoadOrder::CoreGraphics, &registerColorClass };

CGFloat clamped(CGFloat value) {
    return std::clamp(value, CGFloat(0), CGFloat(1));
}

} // namespace

} // namespace cocoa::cg

namespace cg = cocoa::cg;

CGColorRef CGColorCreate(CGColorSpaceRef space, const CGFloat* components) {
    if (!space || !components)
        return nullptr;
    const cg::ColorSpaceData& data = cg::colorSpaceData(space, __func__);
    if (!cg::isSupported(data.model))
        return nullptr;
    return cg::newColor(space, std::vector<CGFloat>(components, components + data.components + 1));
}

CGColorRef CGColorCreateGenericRGB(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha) {
    return cg::newColorNamed(kCGColorSpaceGenericRGB, { red, green, blue, alpha });
}

CGColorRef CGColorCreateGenericGray(CGFloat gray, CGFloat alpha) {
    return cg::newColorNamed(kCGColorSpaceGenericGray, { gray, alpha });
}

CGColorRef CGColorCreateGenericCMYK(CGFloat cyan, CGFloat magenta, CGFloat yellow, CGFloat black,
                                    CGFloat alpha) {
    return cg::newColorNamed(kCGColorSpaceGenericCMYK, { cyan, magenta, yellow, black, alpha });
}

CGColorRef CGColorCreateSRGB(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha) {
    return cg::newColorNamed(kCGColorSpaceSRGB, { red, green, blue, alpha });
}

CGColorRef CGColorCreateCopy(CGColorRef color) {
    if (!color)
        return nullptr;
    const cg::ColorData& data = cg::colorData(color, __func__);
    return cg::newColor(cg::spaceOf(data), data.components);
}

CGColorRef CGColorCreateCopyWithAlpha(CGColorRef color, CGFloat alpha) {
    if (!color)
        return nullptr;
    const cg::ColorData& data = cg::colorData(color, __func__);
    std::vector<CGFloat> components = data.components;
    components.back() = alpha;
    return cg::newColor(cg::spaceOf(data), std::move(components));
}

CGColorRef CGColorGetConstantColor(id name) {
    static CGColorRef white = CGColorCreateGenericGray(1, 1);
    static CGColorRef black = CGColorCreateGenericGray(0, 1);
    static CGColorRef clear = CGColorCreateGenericGray(0, 0);
    QString text = name ? cocoa::toQString(name) : QString();
    if (text == QLatin1String(kCGColorWhite))
        return white;
    if (text == QLatin1String(kCGColorBlack))
        return black;
    if (text == QLatin1String(kCGColorClear))
        return clear;
    return nullptr;
}

CGColorRef CGColorRetain(CGColorRef color) {
    return reinterpret_cast<CGColorRef>(objc_retain(cocoa::asId(color)));
}

void CGColorRelease(CGColorRef color) {
    objc_release(cocoa::asId(color));
}

std::size_t CGColorGetNumberOfComponents(CGColorRef color) {
    return color ? cg::colorData(color, __func__).components.size() : 0;
}

const CGFloat* CGColorGetComponents(CGColorRef color) {
    return color ? cg::colorData(color, __func__).components.data() : nullptr;
}

CGFloat CGColorGetAlpha(CGColorRef color) {
    return color ? cg::colorData(color, __func__).components.back() : 0;
}

CGColorSpaceRef CGColorGetColorSpace(CGColorRef color) {
    return color ? cg::spaceOf(cg::colorData(color, __func__)) : nullptr;
}

bool CGColorEqualToColor(CGColorRef color1, CGColorRef color2) {
    if (!color1 || !color2)
        return color1 == color2;
    const cg::ColorData& a = cg::colorData(color1, __func__);
    const cg::ColorData& b = cg::colorData(color2, __func__);
    return CGColorSpaceGetModel(cg::spaceOf(a)) == CGColorSpaceGetModel(spaceOf(b)) &&
           a.components == b.components;
}

namespace cocoa {

QColor toQColor(CGColorRef color) {
    if (!color)
        return QColor(0, 0, 0, 0);
    const cg::ColorData& data = cg::colorData(color, __func__);
    const std::vector<CGFloat>& c = data.components;
    CGFloat alpha = cg::clamped(c.back());
    switch (CGColorSpaceGetModel(cg::spaceOf(data))) {
    case kCGColorSpaceModelMonochrome:
        return QColor::fromRgbF(cg::clamped(c[0]), cg::clamped(c[0]), cg::clamped(c[0]), alpha);
    case kCGColorSpaceModelCMYK:
        return QColor::fromCmykF(cg::clamped(c[0]), cg::clamped(c[1]), cg::clamped(c[2]), cg::clamped(c[3]),
                                 alpha)
            .toRgb();
    default:
        return QColor::fromRgbF(cg::clamped(c[0]), cg::clamped(c[1]), cg::clamped(c[2]), alpha);
    }
}

CGColorRef makeCGColor(const QColor& color) {
    QColor rgb = color.toRgb();
    return CGColorCreateSRGB(rgb.redF(), rgb.greenF(), rgb.blueF(), rgb.alphaF());
}

} // namespace cocoa
