// NSColor: component colours in a colour space, semantic (catalogue) colours resolved for the current
// appearance whenever they are read, and pattern colours, which have no components: they refuse
// conversion (nil) and raise when a component is asked for, as AppKit's do.

#include "platform/cocoa/CoreGraphics.h"
#include "platform/cocoa/appkit/drawing/ColorObjects.h"
#include "platform/cocoa/appkit/drawing/DrawingQt.h"
#include "platform/cocoa/appkit/drawing/DrawingRegistration.h"
#include "platform/cocoa/appkit/drawing/GraphicsState.h"
#include "platform/cocoa/appkit/drawing/SystemColors.h"
#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/cocoa/foundation/NSArray.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/cocoa/foundation/system/NSKeyedArchiver.h"
#include "platform/objc/ObjC.h"

#include <cmath>
#include <mutex>
#include <string>
#include <unordered_map>

namespace cocoa::drawing {

namespace {

// In the order of NSColorType.
enum class ColorKind { Components, Pattern, Catalog };

struct ColorData {
    ColorKind kind = ColorKind::Components;
    ColorSpaceId space = ColorSpaceId::GenericRGB;
    Rgba components;
    std::string catalogName;            // a semantic colour's name
    std::optional<double> catalogAlpha; // a semantic colour with an alpha of its own
    NSColorSystemEffect effect = NSColorSystemEffectNone;
    Retained pattern; // NSImage
};

objc::Ivars<ColorData> s_color;

constexpr const char* kPatternCatalogName = "scrubberTexturedBackgroundColor";

Class colorClass() {
    static Class cls = cocoa::requireClass("NSColor");
    return cls;
}

id newColor(const ColorData& data) {
    id color = objc::send<id>(objc::send<id>(reinterpret_cast<id>(colorClass()), "alloc"_sel), "init"_sel);
    s_color(color) = data;
    return objc_autorelease(color);
}

id componentColor(const Rgba& components, ColorSpaceId space) {
    ColorData data;
    data.space = space;
    data.components = convertComponents(components, space);
    return newColor(data);
}

id catalogColor(std::string name) {
    ColorData data;
    data.kind = ColorKind::Catalog;
    data.catalogName = std::move(name);
    return newColor(data);
}

// The raw components before an effect: a catalogue colour resolved in a light or dark appearance.
Rgba baseComponents(const ColorData& data, bool dark) {
    if (data.kind != ColorKind::Catalog)
        return data.components;
    Rgba resolved = systemColorFor(data.catalogName, dark).value_or(Rgba {});
    if (data.catalogAlpha)
        resolved.alpha = *data.catalogAlpha;
    return resolved;
}

std::optional<Rgba> resolvedIn(id color, bool dark) {
    const ColorData& data = s_color(color);
    if (data.kind == ColorKind::Pattern)
        return std::nullopt;
    Rgba components = baseComponents(data, dark);
    if (data.effect != NSColorSystemEffectNone)
        components = applyEffect(components, data.effect, dark);
    return components;
}

std::optional<Rgba> resolved(id color) {
    return resolvedIn(color, isDarkAppearanceNow());
}

// Components for a getter; a pattern colour has none and raises, naming the conversion to use.
Rgba requireComponents(id self, SEL cmd) {
    if (auto components = resolved(self))
        return *components;
    cocoa::raiseInMethod(objc::kInvalidArgumentException, self, cmd,
                         "not valid for a pattern colour; convert it with colorUsingColorSpace: first");
}

// The space a catalogue colour reads in.
ColorSpaceId readingSpace(const ColorData& data) {
    return data.kind == ColorKind::Components ? data.space : ColorSpaceId::SRGB;
}

std::string shortest(double value) {
    return cocoa::shortestText(value);
}

const char* colorSpaceNameOf(const ColorData& data) {
    if (data.kind == ColorKind::Catalog)
        return "NSNamedColorSpace";
    if (data.kind == ColorKind::Pattern)
        return "NSPatternColorSpace";
    switch (data.space) {
    case ColorSpaceId::GenericRGB:
        return "NSCalibratedRGBColorSpace";
    case ColorSpaceId::DeviceRGB:
        return "NSDeviceRGBColorSpace";
    case ColorSpaceId::GenericGray:
        return "NSCalibratedWhiteColorSpace";
    case ColorSpaceId::DeviceGray:
        return "NSDeviceWhiteColorSpace";
    default:
        return "NSCustomColorSpace";
    }
}

std::optional<ColorSpaceId> spaceNamed(const std::string& name) {
    if (name == "NSCalibratedRGBColorSpace")
        return ColorSpaceId::GenericRGB;
    if (name == "NSDeviceRGBColorSpace")
        return ColorSpaceId::DeviceRGB;
    if (name == "NSCalibratedWhiteColorSpace")
        return ColorSpaceId::GenericGray;
    if (name == "NSDeviceWhiteColorSpace")
        return ColorSpaceId::DeviceGray;
    return std::nullopt;
}

std::string describe(id self) {
    const ColorData& data = s_color(self);
    if (data.kind == ColorKind::Catalog)
        return "Catalog color: System " + data.catalogName;
    if (data.kind == ColorKind::Pattern)
        return "NSPatternColorSpace " +
               cocoa::toStdString(objc::send<id>(data.pattern.get(), "description"_sel));
    const Rgba& c = data.components;
    std::string text = colorSpaceNameOf(data);
    if (isGraySpace(data.space))
        return text + " " + shortest(c.red) + " " + shortest(c.alpha);
    return text + " " + shortest(c.red) + " " + shortest(c.green) + " " + shortest(c.blue) + " " +
           shortest(c.alpha);
}

BOOL isEqualToColor(id self, id other) {
    if (self == other)
        return YES;
    if (!isColor(other))
        return NO;
    const ColorData& a = s_color(self);
    const ColorData& b = s_color(other);
    if (a.kind != b.kind || a.effect != b.effect)
        return NO;
    switch (a.kind) {
    case ColorKind::Catalog:
        return a.catalogName == b.catalogName && a.catalogAlpha == b.catalogAlpha;
    case ColorKind::Pattern:
        return a.pattern.get() == b.pattern.get();
    case ColorKind::Components:
        return a.space == b.space && a.components == b.components;
    }
    return NO;
}

NSUInteger hashOf(id self) {
    const ColorData& data = s_color(self);
    if (data.kind == ColorKind::Catalog)
        return std::hash<std::string>()(data.catalogName);
    if (data.kind == ColorKind::Pattern)
        return reinterpret_cast<NSUInteger>(data.pattern.get());
    const Rgba& c = data.components;
    return static_cast<NSUInteger>(std::lround(c.red * 255)) << 24 |
           static_cast<NSUInteger>(std::lround(c.green * 255)) << 16 |
           static_cast<NSUInteger>(std::lround(c.blue * 255)) << 8 |
           static_cast<NSUInteger>(std::lround(c.alpha * 255));
}

// Conversion

id usingSpace(id self, ColorSpaceId space) {
    auto components = resolved(self);
    if (!components)
        return nil;
    return componentColor(*components, space);
}

id colorUsingColorSpace(id self, SEL, id space) {
    auto target = colorSpaceIdOf(space);
    return target ? usingSpace(self, *target) : nil;
}

id colorUsingColorSpaceName(id self, SEL, id name) {
    auto target = spaceNamed(cocoa::toStdString(name));
    return target ? usingSpace(self, *target) : nil;
}

id colorUsingType(id self, SEL, NSColorType type) {
    const ColorData& data = s_color(self);
    switch (type) {
    case NSColorTypeComponentBased:
        return data.kind == ColorKind::Components ? self : usingSpace(self, ColorSpaceId::SRGB);
    case NSColorTypePattern:
        return data.kind == ColorKind::Pattern ? self : nil;
    case NSColorTypeCatalog:
        return data.kind == ColorKind::Catalog ? self : nil;
    }
    return nil;
}

// Derived colours

id withAlphaComponent(id self, SEL, CGFloat alpha) {
    ColorData data = s_color(self);
    if (data.kind == ColorKind::Pattern)
        return self;
    if (data.kind == ColorKind::Catalog)
        data.catalogAlpha = std::clamp(alpha, 0.0, 1.0);
    else
        data.components.alpha = std::clamp(alpha, 0.0, 1.0);
    return newColor(data);
}

id blended(id self, SEL, CGFloat fraction, id other) {
    auto mine = resolved(self);
    auto theirs = other ? colorComponents(other) : std::nullopt;
    if (!mine || !theirs)
        return nil;
    const ColorSpaceId space = readingSpace(s_color(self));
    return componentColor(blend(convertComponents(*mine, space), convertComponents(*theirs, space), fraction),
                          isGraySpace(space) ? ColorSpaceId::GenericRGB : space);
}

id towards(id self, SEL cmd, CGFloat level, const char* target) {
    return blended(self, cmd, level, catalogColor(target));
}

id withSystemEffect(id self, SEL, NSColorSystemEffect effect) {
    if (effect < NSColorSystemEffectNone || effect > NSColorSystemEffectRollover)
        return nil;
    ColorData data = s_color(self);
    if (data.kind == ColorKind::Pattern)
        return self;
    data.effect = effect;
    return newColor(data);
}

// Getters

template <double Rgba::*Component> CGFloat component(id self, SEL cmd) {
    const ColorData& data = s_color(self);
    return convertComponents(requireComponents(self, cmd), readingSpace(data)).*Component;
}

void getRGBA(id self, SEL cmd, CGFloat* red, CGFloat* green, CGFloat* blue, CGFloat* alpha) {
    const Rgba c = convertComponents(requireComponents(self, cmd), readingSpace(s_color(self)));
    for (auto [out, value] :
         { std::pair { red, c.red }, { green, c.green }, { blue, c.blue }, { alpha, c.alpha } })
        if (out)
            *out = value;
}

void getWhite(id self, SEL cmd, CGFloat* white, CGFloat* alpha) {
    const Rgba c = convertComponents(requireComponents(self, cmd), ColorSpaceId::GenericGray);
    if (white)
        *white = c.red;
    if (alpha)
        *alpha = c.alpha;
}

void getHSBA(id self, SEL cmd, CGFloat* hue, CGFloat* saturation, CGFloat* brightness, CGFloat* alpha) {
    const QColor hsv = toQColor(requireComponents(self, cmd)).toHsv();
    const float h = hsv.hsvHueF();
    for (auto [out, value] : { std::pair { hue, h < 0 ? 0.0 : double(h) },
                               { saturation, double(hsv.hsvSaturationF()) },
                               { brightness, double(hsv.valueF()) },
                               { alpha, double(hsv.alphaF()) } })
        if (out)
            *out = value;
}

CGFloat hsbComponent(id self, SEL cmd, int which) {
    CGFloat values[4] {};
    getHSBA(self, cmd, &values[0], &values[1], &values[2], &values[3]);
    return values[which];
}

NSInteger numberOfComponents(id self, SEL cmd) {
    requireComponents(self, cmd);
    return isGraySpace(readingSpace(s_color(self))) ? 2 : 4;
}

void getComponents(id self, SEL cmd, CGFloat* components) {
    const Rgba c = convertComponents(requireComponents(self, cmd), readingSpace(s_color(self)));
    if (!components)
        return;
    if (isGraySpace(readingSpace(s_color(self)))) {
        components[0] = c.red;
        components[1] = c.alpha;
        return;
    }
    components[0] = c.red;
    components[1] = c.green;
    components[2] = c.blue;
    components[3] = c.alpha;
}

id cgColor(id self, SEL) {
    auto components = resolved(self);
    if (!components)
        return nil;
    const Rgba& c = *components;
    CGColorRef color = isGraySpace(readingSpace(s_color(self)))
                           ? CGColorCreateGenericGray(c.red, c.alpha)
                           : CGColorCreateSRGB(c.red, c.green, c.blue, c.alpha);
    return objc_autorelease(asId(color));
}

id colorSpace(id self, SEL) {
    const ColorData& data = s_color(self);
    return data.kind == ColorKind::Components ? colorSpaceObject(data.space) : nil;
}

// Setting the colour of the current context

void setFill(id self, SEL) {
    PaintState* state = currentPaintState();
    if (!state)
        return;
    state->fill = Retained(self);
    if (auto components = resolved(self))
        CGContextSetRGBFillColor(currentCGContext(), components->red, components->green, components->blue,
                                 components->alpha);
}

void setStroke(id self, SEL) {
    PaintState* state = currentPaintState();
    if (!state)
        return;
    state->stroke = Retained(self);
    if (auto components = resolved(self))
        CGContextSetRGBStrokeColor(currentCGContext(), components->red, components->green, components->blue,
                                   components->alpha);
}

// Factories

id rgbFactory(ColorSpaceId space, CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha) {
    return componentColor(Rgba { red, green, blue, alpha }, space);
}

id grayFactory(ColorSpaceId space, CGFloat white, CGFloat alpha) {
    return componentColor(Rgba { white, white, white, alpha }, space);
}

id hsbFactory(ColorSpaceId space, CGFloat hue, CGFloat saturation, CGFloat brightness, CGFloat alpha) {
    auto unit = [](CGFloat v) { return static_cast<float>(std::clamp(v, 0.0, 1.0)); };
    const QColor color =
        QColor::fromHsvF(unit(hue) >= 1 ? 0 : unit(hue), unit(saturation), unit(brightness), unit(alpha));
    return componentColor(fromQColor(color), space);
}

id withColorSpaceComponents(id, SEL, id space, const CGFloat* components, NSInteger count) {
    auto target = colorSpaceIdOf(space);
    if (!target || !components)
        return nil;
    if (isGraySpace(*target) && count == 2)
        return grayFactory(*target, components[0], components[1]);
    if (!isGraySpace(*target) && count == 4)
        return rgbFactory(*target, components[0], components[1], components[2], components[3]);
    return nil;
}

id withCGColor(id, SEL, CGColorRef color) {
    if (!color)
        return nil;
    const CGFloat* c = CGColorGetComponents(color);
    switch (CGColorSpaceGetModel(CGColorGetColorSpace(color))) {
    case kCGColorSpaceModelMonochrome:
        return grayFactory(ColorSpaceId::GenericGray, c[0], c[1]);
    case kCGColorSpaceModelRGB:
        return rgbFactory(ColorSpaceId::SRGB, c[0], c[1], c[2], c[3]);
    default:
        return nil;
    }
}

id withPatternImage(id, SEL, id image) {
    if (!image)
        return nil;
    ColorData data;
    data.kind = ColorKind::Pattern;
    data.pattern = Retained(image);
    return newColor(data);
}

id withCatalogName(id, SEL, id catalog, id name) {
    const std::string colorName = cocoa::toStdString(name);
    if (cocoa::toStdString(catalog) != "System" || !isSystemColorName(colorName))
        return nil;
    return catalogColor(colorName);
}

id alternatingColors(id, SEL) {
    return makeNSArray({ catalogColor(kRowName), catalogColor(kAlternateRowName) });
}

// A texture AppKit draws with an image: here a tile of two greys, a pattern that refuses conversion.
id texturedBackground(id cls, SEL cmd) {
    QImage tile(4, 4, QImage::Format_ARGB32_Premultiplied);
    tile.fill(QColor(64, 64, 64));
    for (int i = 0; i < 4; ++i)
        tile.setPixelColor(i, i, QColor(80, 80, 80));
    return withPatternImage(cls, cmd, makeNSImage(tile));
}

struct NamedComponents {
    const char* selector;
    Rgba components;
    bool gray;
};

constexpr NamedComponents kNamedColors[] = {
    { "blackColor", { 0, 0, 0, 1 }, true },
    { "darkGrayColor", { 1.0 / 3, 1.0 / 3, 1.0 / 3, 1 }, true },
    { "lightGrayColor", { 2.0 / 3, 2.0 / 3, 2.0 / 3, 1 }, true },
    { "whiteColor", { 1, 1, 1, 1 }, true },
    { "grayColor", { 0.5, 0.5, 0.5, 1 }, true },
    { "clearColor", { 0, 0, 0, 0 }, true },
    { "redColor", { 1, 0, 0, 1 }, false },
    { "greenColor", { 0, 1, 0, 1 }, false },
    { "blueColor", { 0, 0, 1, 1 }, false },
    { "cyanColor", { 0, 1, 1, 1 }, false },
    { "yellowColor", { 1, 1, 0, 1 }, false },
    { "magentaColor", { 1, 0, 1, 1 }, false },
    { "orangeColor", { 1, 0.5, 0, 1 }, false },
    { "purpleColor", { 0.5, 0, 0.5, 1 }, false },
    { "brownColor", { 0.6, 0.4, 0.2, 1 }, false },
};

// As in AppKit, each named and semantic colour is one object that lives as long as the process, so
// code may keep it without retaining it (a semantic colour resolves anew whenever it is read). Any
// thread may ask for them.
template <class Make> id sharedColor(SEL cmd, Make make) {
    static std::mutex lock;
    // Never destroyed: the colours outlive every static that may still hold one at exit.
    static auto& colors = *new std::unordered_map<SEL, id>;
    const std::lock_guard guard(lock);
    id& color = colors[cmd];
    if (!color)
        color = objc_retain(make());
    return color;
}

// One method serves all named colours and one all semantic colours: the selector is the name.
id namedColor(id, SEL cmd) {
    const std::string_view name = sel_getName(cmd);
    for (const NamedComponents& named : kNamedColors)
        if (name == named.selector)
            return sharedColor(cmd, [&] {
                return componentColor(named.components,
                                      named.gray ? ColorSpaceId::GenericGray : ColorSpaceId::GenericRGB);
            });
    return nil;
}

id semanticColor(id, SEL cmd) {
    return sharedColor(cmd, [cmd] { return catalogColor(sel_getName(cmd)); });
}

void addFactories(objc::ClassBuilder& builder) {
    using S = ColorSpaceId;
    builder
        .classMethod("colorWithCalibratedRed:green:blue:alpha:",
                     [](id, SEL, CGFloat r, CGFloat g, CGFloat b, CGFloat a) {
                         return rgbFactory(S::GenericRGB, r, g, b, a);
                     })
        .classMethod("colorWithDeviceRed:green:blue:alpha:",
                     [](id, SEL, CGFloat r, CGFloat g, CGFloat b, CGFloat a) {
                         return rgbFactory(S::DeviceRGB, r, g, b, a);
                     })
        .classMethod("colorWithSRGBRed:green:blue:alpha:",
                     [](id, SEL, CGFloat r, CGFloat g, CGFloat b, CGFloat a) {
                         return rgbFactory(S::SRGB, r, g, b, a);
                     })
        .classMethod("colorWithDisplayP3Red:green:blue:alpha:",
                     [](id, SEL, CGFloat r, CGFloat g, CGFloat b, CGFloat a) {
                         return rgbFactory(S::DisplayP3, r, g, b, a);
                     })
        .classMethod("colorWithRed:green:blue:alpha:",
                     [](id, SEL, CGFloat r, CGFloat g, CGFloat b, CGFloat a) {
                         return rgbFactory(S::ExtendedSRGB, r, g, b, a);
                     })
        .classMethod("colorWithWhite:alpha:",
                     [](id, SEL, CGFloat w, CGFloat a) { return grayFactory(S::ExtendedGray, w, a); })
        .classMethod("colorWithCalibratedWhite:alpha:",
                     [](id, SEL, CGFloat w, CGFloat a) { return grayFactory(S::GenericGray, w, a); })
        .classMethod("colorWithDeviceWhite:alpha:",
                     [](id, SEL, CGFloat w, CGFloat a) { return grayFactory(S::DeviceGray, w, a); })
        .classMethod("colorWithGenericGamma22White:alpha:",
                     [](id, SEL, CGFloat w, CGFloat a) { return grayFactory(S::GenericGamma22Gray, w, a); })
        .classMethod("colorWithCalibratedHue:saturation:brightness:alpha:",
                     [](id, SEL, CGFloat h, CGFloat s, CGFloat b, CGFloat a) {
                         return hsbFactory(S::GenericRGB, h, s, b, a);
                     })
        .classMethod("colorWithDeviceHue:saturation:brightness:alpha:",
                     [](id, SEL, CGFloat h, CGFloat s, CGFloat b, CGFloat a) {
                         return hsbFactory(S::DeviceRGB, h, s, b, a);
                     })
        .classMethod("colorWithHue:saturation:brightness:alpha:",
                     [](id, SEL, CGFloat h, CGFloat s, CGFloat b, CGFloat a) {
                         return hsbFactory(S::ExtendedSRGB, h, s, b, a);
                     })
        .classMethod("colorWithColorSpace:components:count:", &withColorSpaceComponents)
        .classMethod("colorWithCGColor:", &withCGColor)
        .classMethod("colorWithPatternImage:", &withPatternImage)
        .classMethod("colorWithCatalogName:colorName:", &withCatalogName)
        .classMethod("alternatingContentBackgroundColors", &alternatingColors)
        .classMethod("controlAlternatingRowBackgroundColors", &alternatingColors);
    for (const NamedComponents& named : kNamedColors)
        builder.classMethod(named.selector, &namedColor);
    for (const SystemColorName& name : systemColorNames())
        builder.classMethod(name.name, &semanticColor);
}

void addConversions(objc::ClassBuilder& builder) {
    builder.method("colorUsingColorSpace:", &colorUsingColorSpace)
        .method("colorUsingColorSpaceName:", &colorUsingColorSpaceName)
        .method("colorUsingType:", &colorUsingType)
        .method("colorWithAlphaComponent:", &withAlphaComponent)
        .method("blendedColorWithFraction:ofColor:", &blended)
        .method("highlightWithLevel:",
                [](id self, SEL cmd, CGFloat level) { return towards(self, cmd, level, "highlightColor"); })
        .method("shadowWithLevel:",
                [](id self, SEL cmd, CGFloat level) { return towards(self, cmd, level, "shadowColor"); })
        .method("colorWithSystemEffect:", &withSystemEffect);
}

void addComponents(objc::ClassBuilder& builder) {
    builder.method("redComponent", &component<&Rgba::red>)
        .method("greenComponent", &component<&Rgba::green>)
        .method("blueComponent", &component<&Rgba::blue>)
        .method("alphaComponent",
                [](id self, SEL) { return resolved(self) ? resolved(self)->alpha : CGFloat(1); })
        .method("whiteComponent",
                [](id self, SEL cmd) {
                    return luminance(
                        convertComponents(requireComponents(self, cmd), ColorSpaceId::GenericRGB));
                })
        .method("hueComponent", [](id self, SEL cmd) { return hsbComponent(self, cmd, 0); })
        .method("saturationComponent", [](id self, SEL cmd) { return hsbComponent(self, cmd, 1); })
        .method("brightnessComponent", [](id self, SEL cmd) { return hsbComponent(self, cmd, 2); })
        .method("getRed:green:blue:alpha:", &getRGBA)
        .method("getWhite:alpha:", &getWhite)
        .method("getHue:saturation:brightness:alpha:", &getHSBA)
        .method("numberOfComponents", &numberOfComponents)
        .method("getComponents:", &getComponents);
}

void addDescription(objc::ClassBuilder& builder) {
    builder
        .method("colorSpaceName", [](id self, SEL) { return makeNSString(colorSpaceNameOf(s_color(self))); })
        .method("colorSpace", &colorSpace)
        .method("type", [](id self, SEL) { return NSColorType(s_color(self).kind); })
        .method("catalogNameComponent",
                [](id self, SEL) {
                    return s_color(self).kind == ColorKind::Catalog ? makeNSString("System") : nil;
                })
        .method("colorNameComponent",
                [](id self, SEL) {
                    return s_color(self).kind == ColorKind::Catalog ? makeNSString(s_color(self).catalogName)
                                                                    : nil;
                })
        .method("patternImage", [](id self, SEL) { return patternImageOf(self); })
        .method("CGColor", &cgColor)
        .method("set",
                [](id self, SEL cmd) {
                    setFill(self, cmd);
                    setStroke(self, cmd);
                })
        .method("setFill", &setFill)
        .method("setStroke", &setStroke)
        .method("isEqual:", [](id self, SEL, id other) { return isEqualToColor(self, other); })
        .method("hash", [](id self, SEL) { return hashOf(self); })
        .method("description", [](id self, SEL) { return makeNSString(describe(self)); })
        .method("copyWithZone:", [](id self, SEL, void*) { return objc_retain(self); });
}

void markNewerSelectors() {
    for (const SystemColorName& name : systemColorNames())
        if (name.major)
            markAvailableFrom("NSColor", name.name, name.major, name.minor);
    markAvailableFrom("NSColor", "alternatingContentBackgroundColors", 10, 14);
    markAvailableFrom("NSColor", "colorWithSystemEffect:", 10, 14);
    markAvailableFrom("NSColor", "colorWithDisplayP3Red:green:blue:alpha:", 10, 12);
}

id decodeColor(const ArchivedColor& archived) {
    return rgbFactory(ColorSpaceId::GenericRGB, archived.red, archived.green, archived.blue, archived.alpha);
}

} // namespace

bool isColor(id object) {
    return object && cocoa::isKind(object, colorClass());
}

std::optional<Rgba> colorComponents(id color) {
    return isColor(color) ? resolved(color) : std::nullopt;
}

std::optional<Rgba> colorComponentsIn(id color, bool dark) {
    return isColor(color) ? resolvedIn(color, dark) : std::nullopt;
}

bool isDynamicColor(id color) {
    return isColor(color) &&
           (s_color(color).kind == ColorKind::Catalog || s_color(color).effect != NSColorSystemEffectNone);
}

id patternImageOf(id color) {
    return isColor(color) ? s_color(color).pattern.get() : nil;
}

id makeColor(const Rgba& components, ColorSpaceId space) {
    return componentColor(components, space);
}

void registerColorClass() {
    objc::ClassBuilder builder("NSColor", "NSObject");
    builder.storage(s_color).conforms("NSCopying");
    addFactories(builder);
    builder.classMethod(kPatternCatalogName, &texturedBackground);
    addConversions(builder);
    addComponents(builder);
    addDescription(builder);
    builder.registerClass();
    markNewerSelectors();
    registerColorDecoder("NSColor", &decodeColor);
}

} // namespace cocoa::drawing

namespace cocoa {

QColor toQColor(id color) {
    const auto components = drawing::colorComponents(color);
    return components ? drawing::toQColor(*components) : QColor();
}

} // namespace cocoa
