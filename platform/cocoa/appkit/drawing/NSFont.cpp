// NSFont: a face of an installed family at a size in points, backed by Qt's font database
// (FontMatching.h). Fonts are immutable; a copy is the same object.

#include "platform/cocoa/appkit/drawing/DrawingQt.h"
#include "platform/cocoa/appkit/drawing/DrawingRegistration.h"
#include "platform/cocoa/appkit/drawing/FontMatching.h"
#include "platform/cocoa/appkit/drawing/FontObjects.h"
#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/objc/ObjC.h"

#include <QFontInfo>

#include <cmath>
#include <sstream>

namespace cocoa::drawing {

namespace {

struct FontData {
    QFont font;
    CGFloat size = kUserFontSize;
};

objc::Ivars<FontData> s_font;

Class fontClass() {
    static Class cls = cocoa::requireClass("NSFont");
    return cls;
}

// AppKit answers the default size for a size of 0 or less.
CGFloat sizeOr(CGFloat size, CGFloat fallback) {
    return size > 0 && std::isfinite(size) ? size : fallback;
}

QFontMetricsF metrics(id self) {
    return metricsOf(s_font(self).font, s_font(self).size);
}

id fontWithName(id, SEL, id name, CGFloat size) {
    const auto font = name ? fontNamed(toQString(name)) : std::nullopt;
    return font ? newFont(*font, sizeOr(size, kUserFontSize)) : nil;
}

id systemFontOfSizeWeight(id, SEL, CGFloat size, CGFloat weight) {
    const CGFloat points = sizeOr(size, kSystemFontSize);
    return newFont(systemFont(systemWeightAt(weight, points)), points);
}

id monospacedOfSizeWeight(id, SEL, CGFloat size, CGFloat weight) {
    return newFont(monospacedSystemFont(weight), sizeOr(size, kSystemFontSize));
}

id preferredFont(id, SEL, id style, id) {
    const TextStyle* textStyle = style ? findTextStyle(cocoa::toStdString(style)) : nullptr;
    return textStyle ? newFont(systemFont(textStyle->weight), textStyle->size) : nil;
}

CGFloat sizeForControlSize(id, SEL, NSUInteger controlSize) {
    switch (controlSize) {
    case 1:
        return kSmallSystemFontSize;
    case 2:
        return 9;
    default:
        return kSystemFontSize;
    }
}

struct UserInterfaceFont {
    const char* selector;
    CGFloat defaultSize;
    CGFloat weight;
    bool monospaced;
};

constexpr UserInterfaceFont kInterfaceFonts[] = {
    { "labelFontOfSize:", kLabelFontSize, NSFontWeightRegular, false },
    { "messageFontOfSize:", kSystemFontSize, NSFontWeightRegular, false },
    { "menuFontOfSize:", kSystemFontSize, NSFontWeightRegular, false },
    { "menuBarFontOfSize:", 14, NSFontWeightRegular, false },
    { "controlContentFontOfSize:", kSystemFontSize, NSFontWeightRegular, false },
    { "titleBarFontOfSize:", kSystemFontSize, NSFontWeightBold, false },
    { "paletteFontOfSize:", kSmallSystemFontSize, NSFontWeightRegular, false },
    { "toolTipsFontOfSize:", kSmallSystemFontSize, NSFontWeightRegular, false },
    { "userFontOfSize:", kUserFontSize, NSFontWeightRegular, false },
    { "userFixedPitchFontOfSize:", 10, NSFontWeightRegular, true },
    { "systemFontOfSize:", kSystemFontSize, NSFontWeightRegular, false },
    { "boldSystemFontOfSize:", kSystemFontSize, NSFontWeightBold, false },
};

// One method serves every user-interface font: the selector names it.
id interfaceFont(id, SEL cmd, CGFloat size) {
    const std::string_view selector = sel_getName(cmd);
    for (const UserInterfaceFont& entry : kInterfaceFonts)
        if (selector == entry.selector)
            return newFont(entry.monospaced ? monospacedSystemFont(entry.weight) : systemFont(entry.weight),
                           sizeOr(size, entry.defaultSize));
    return nil;
}

id describeFont(id self, SEL) {
    std::ostringstream text;
    text << "\"" << fontNameOf(s_font(self).font).toStdString() << " " << s_font(self).size
         << ".00 pt. P [] (" << static_cast<const void*>(self) << ")\"";
    return makeNSString(text.str());
}

BOOL isEqualToFont(id self, id other) {
    return self == other || (isFont(other) && s_font(self).size == s_font(other).size &&
                             fontNameOf(s_font(self).font) == fontNameOf(s_font(other).font));
}

void addFontFactories(objc::ClassBuilder& builder) {
    builder.classMethod("fontWithName:size:", &fontWithName)
        .classMethod(
            "fontWithDescriptor:size:",
            [](id, SEL, id descriptor, CGFloat size) {
                return isFontDescriptor(descriptor)
                           ? newFont(qFontOfDescriptor(descriptor),
                                     sizeOr(size, sizeOr(pointSizeOfDescriptor(descriptor), kUserFontSize)))
                           : nil;
            })
        .classMethod("systemFontOfSize:weight:", &systemFontOfSizeWeight)
        .classMethod("monospacedDigitSystemFontOfSize:weight:", &systemFontOfSizeWeight)
        .classMethod("monospacedSystemFontOfSize:weight:", &monospacedOfSizeWeight)
        .classMethod("preferredFontForTextStyle:options:", &preferredFont)
        .classMethod("systemFontSize", [](id, SEL) { return kSystemFontSize; })
        .classMethod("smallSystemFontSize", [](id, SEL) { return kSmallSystemFontSize; })
        .classMethod("labelFontSize", [](id, SEL) { return kLabelFontSize; })
        .classMethod("systemFontSizeForControlSize:", &sizeForControlSize);
    for (const UserInterfaceFont& entry : kInterfaceFonts)
        builder.classMethod(entry.selector, &interfaceFont);
}

void addNames(objc::ClassBuilder& builder) {
    builder.method("fontName", [](id self, SEL) { return fromQString(fontNameOf(s_font(self).font)); })
        .method("familyName", [](id self, SEL) { return fromQString(familyOf(s_font(self).font)); })
        .method("displayName", [](id self, SEL) { return fromQString(displayNameOf(s_font(self).font)); })
        .method("pointSize", [](id self, SEL) { return s_font(self).size; })
        .method("fontDescriptor",
                [](id self, SEL) { return newFontDescriptor(s_font(self).font, s_font(self).size); })
        .method("fontWithSize:",
                [](id self, SEL, CGFloat size) {
                    return newFont(s_font(self).font, sizeOr(size, s_font(self).size));
                })
        .method("isFixedPitch", [](id self, SEL) { return BOOL(QFontInfo(s_font(self).font).fixedPitch()); });
}

void addMetrics(objc::ClassBuilder& builder) {
    builder.method("ascender", [](id self, SEL) { return metrics(self).ascent(); })
        .method("descender", [](id self, SEL) { return -metrics(self).descent(); })
        .method("leading", [](id self, SEL) { return metrics(self).leading(); })
        .method("capHeight", [](id self, SEL) { return metrics(self).capHeight(); })
        .method("xHeight", [](id self, SEL) { return metrics(self).xHeight(); })
        .method("underlinePosition", [](id self, SEL) { return -metrics(self).underlinePos(); })
        .method("underlineThickness", [](id self, SEL) { return metrics(self).lineWidth(); })
        .method("italicAngle",
                [](id self, SEL) { return QFontInfo(s_font(self).font).italic() ? -12.0 : 0.0; })
        .method("maximumAdvancement", [](id self, SEL) { return NSMakeSize(metrics(self).maxWidth(), 0); })
        .method("boundingRectForFont", [](id self, SEL) {
            const QFontMetricsF m = metrics(self);
            return NSMakeRect(0, -m.descent(), m.maxWidth(), m.ascent() + m.descent());
        });
}

} // namespace

bool isFont(id object) {
    return object && cocoa::isKind(object, fontClass());
}

id newFont(const QFont& font, CGFloat points) {
    id object = objc::send<id>(objc::send<id>(reinterpret_cast<id>(fontClass()), "alloc"_sel), "init"_sel);
    s_font(object) = FontData { font, points };
    return objc_autorelease(object);
}

QFont qFontOf(id font) {
    return s_font(font).font;
}

CGFloat pointSizeOf(id font) {
    return s_font(font).size;
}

id defaultTextFont() {
    return newFont(systemFont(NSFontWeightRegular), kUserFontSize);
}

void registerFontClass() {
    objc::ClassBuilder builder("NSFont", "NSObject");
    builder.storage(s_font).conforms("NSCopying");
    addFontFactories(builder);
    addNames(builder);
    addMetrics(builder);
    builder.method("isEqual:", [](id self, SEL, id other) { return BOOL(isEqualToFont(self, other)); })
        .method("hash", [](id self, SEL) { return NSUInteger(qHash(fontNameOf(s_font(self).font))); })
        .method("description", &describeFont)
        .method("copyWithZone:", [](id self, SEL, void*) { return objc_retain(self); })
        .registerClass();
    markAvailableFrom("NSFont", "systemFontOfSize:weight:", 10, 11);
    markAvailableFrom("NSFont", "monospacedDigitSystemFontOfSize:weight:", 10, 11);
    markAvailableFrom("NSFont", "monospacedSystemFontOfSize:weight:", 10, 15);
    markAvailableFrom("NSFont", "preferredFontForTextStyle:options:", 11, 0);
    markAvailableFrom("NSFont", "fontWithSize:", 10, 15);
}

} // namespace cocoa::drawing

namespace cocoa {

QFont toQFont(id font) {
    return drawing::isFont(font)
               ? drawing::fontForDevice(drawing::qFontOf(font), drawing::pointSizeOf(font), nullptr)
               : QFont();
}

std::optional<QFont> qFontNamed(const QString& fontName) {
    return drawing::fontNamed(fontName);
}

} // namespace cocoa
