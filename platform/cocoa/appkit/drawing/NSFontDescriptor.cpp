// NSFontDescriptor: a font's family, face and size as attributes, without a font made yet.

#include "platform/cocoa/appkit/drawing/DrawingRegistration.h"
#include "platform/cocoa/appkit/drawing/FontMatching.h"
#include "platform/cocoa/appkit/drawing/FontObjects.h"
#include "platform/cocoa/foundation/FoundationSupport.h"
#include "platform/cocoa/foundation/NSDictionary.h"
#include "platform/cocoa/foundation/NSNumber.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/objc/ObjC.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace cocoa::drawing {

namespace {

struct DescriptorData {
    QFont font;
    CGFloat size = 0;
};

objc::Ivars<DescriptorData> s_descriptor;

constexpr const char* kFamilyAttribute = "NSFontFamilyAttribute";
constexpr const char* kNameAttribute = "NSFontNameAttribute";
constexpr const char* kFaceAttribute = "NSFontFaceAttribute";
constexpr const char* kSizeAttribute = "NSFontSizeAttribute";

Class descriptorClass() {
    static Class cls = cocoa::requireClass("NSFontDescriptor");
    return cls;
}

id attribute(id attributes, const char* key) {
    return objc::send<id>(attributes, "objectForKey:"_sel, makeNSString(key));
}

// Name first, then family and face; nil when they name no installed font.
id withAttributes(id, SEL, id attributes) {
    std::optional<QFont> font;
    if (id name = attribute(attributes, kNameAttribute))
        font = fontNamed(toQString(name));
    else if (id family = attribute(attributes, kFamilyAttribute))
        font = fontNamed(toQString(family));
    if (!font)
        return nil;
    if (id face = attribute(attributes, kFaceAttribute))
        if (QFontDatabase::styles(font->family()).contains(toQString(face)))
            font = QFontDatabase::font(font->family(), toQString(face), int(kUserFontSize));
    id size = attribute(attributes, kSizeAttribute);
    return newFontDescriptor(*font, size ? objc::send<double>(size, "doubleValue"_sel) : 0);
}

id fontAttributes(id self, SEL) {
    const DescriptorData& data = s_descriptor(self);
    return makeNSDictionary({
        { makeNSString(kFamilyAttribute), fromQString(familyOf(data.font)) },
        { makeNSString(kNameAttribute), fromQString(fontNameOf(data.font)) },
        { makeNSString(kFaceAttribute), fromQString(styleOf(data.font)) },
        { makeNSString(kSizeAttribute), makeNSNumber(data.size) },
    });
}

std::uint32_t symbolicTraits(id self, SEL) {
    const QFontInfo info(s_descriptor(self).font);
    std::uint32_t traits = 0;
    if (info.weight() >= QFont::DemiBold)
        traits |= NSFontDescriptorTraitBold;
    if (info.italic())
        traits |= NSFontDescriptorTraitItalic;
    if (info.fixedPitch())
        traits |= NSFontDescriptorTraitMonoSpace;
    return traits;
}

id withSymbolicTraits(id self, SEL, std::uint32_t traits) {
    QFont font = s_descriptor(self).font;
    if (traits & NSFontDescriptorTraitMonoSpace)
        font.setFamily(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    font.setWeight(traits & NSFontDescriptorTraitBold ? QFont::Bold : QFont::Normal);
    font.setItalic(traits & NSFontDescriptorTraitItalic);
    return newFontDescriptor(font, s_descriptor(self).size);
}

id withFamily(id self, SEL, id family) {
    QFont font = s_descriptor(self).font;
    font.setFamily(toQString(family));
    return newFontDescriptor(font, s_descriptor(self).size);
}

id withFace(id self, SEL, id face) {
    const DescriptorData& data = s_descriptor(self);
    const QString family = familyOf(data.font);
    if (!QFontDatabase::styles(family).contains(toQString(face)))
        return self;
    return newFontDescriptor(QFontDatabase::font(family, toQString(face), int(kUserFontSize)), data.size);
}

} // namespace

bool isFontDescriptor(id object) {
    return object && cocoa::isKind(object, descriptorClass());
}

id newFontDescriptor(const QFont& font, CGFloat points) {
    id descriptor =
        objc::send<id>(objc::send<id>(reinterpret_cast<id>(descriptorClass()), "alloc"_sel), "init"_sel);
    s_descriptor(descriptor) = DescriptorData { font, points };
    return objc_autorelease(descriptor);
}

QFont qFontOfDescriptor(id descriptor) {
    return s_descriptor(descriptor).font;
}

CGFloat pointSizeOfDescriptor(id descriptor) {
    return s_descriptor(descriptor).size;
}

void registerFontDescriptorClass() {
    objc::ClassBuilder("NSFontDescriptor", "NSObject")
        .storage(s_descriptor)
        .conforms("NSCopying")
        .classMethod("fontDescriptorWithFontAttributes:", &withAttributes)
        .classMethod("fontDescriptorWithName:size:",
                     [](id, SEL, id name, CGFloat size) {
                         const auto font = name ? fontNamed(toQString(name)) : std::nullopt;
                         return font ? newFontDescriptor(*font, size) : nil;
                     })
        .method("postscriptName",
                [](id self, SEL) { return fromQString(fontNameOf(s_descriptor(self).font)); })
        .method("pointSize", [](id self, SEL) { return s_descriptor(self).size; })
        .method("fontAttributes", &fontAttributes)
        .method("objectForKey:",
                [](id self, SEL, id key) {
                    return objc::send<id>(fontAttributes(self, nullptr), "objectForKey:"_sel, key);
                })
        .method("symbolicTraits", &symbolicTraits)
        .method("fontDescriptorWithSymbolicTraits:", &withSymbolicTraits)
        .method("fontDescriptorWithSize:",
                [](id self, SEL, CGFloat size) { return newFontDescriptor(s_descriptor(self).font, size); })
        .method("fontDescriptorWithFamily:", &withFamily)
        .method("fontDescriptorWithFace:", &withFace)
        .method("copyWithZone:", [](id self, SEL, void*) { return objc_retain(self); })
        .registerClass();
}

} // namespace cocoa::drawing
