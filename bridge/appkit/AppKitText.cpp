#include "bridge/appkit/AppKitText.h"

#include "bridge/core/AppKitAccessors.h"
#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationText.h"
#include "bridge/support/AttributedText.h"
#include "bridge/support/FrameworkConstants.h"
#include "platform/rendo/core/Exceptions.h"

namespace AppKit {

namespace {

// NSTextAlignment values.
constexpr NSInteger kAlignRight = 1;
constexpr NSInteger kAlignCenter = 2;
constexpr NSInteger kAlignNatural = 4;

const rendo::Label& requireLabel(const rendo::Ref<rendo::Label>& label) {
    if (!label)
        throw rendo::NilObjectException("The label is Nil.");
    return *label;
}

NSInteger nativeAlignment(rendo::TextAlignments alignment) {
    switch (alignment) {
    case rendo::TextAlignments::Center:
        return kAlignCenter;
    case rendo::TextAlignments::Right:
        return kAlignRight;
    default:
        return kAlignNatural;
    }
}

// Nil for a left-aligned label; otherwise an autoreleased style with the label's alignment.
id paragraphStyleOf(const rendo::Label& label) {
    if (label.TextAlignment() == rendo::TextAlignments::Left)
        return nil;
    id style =
        objc::send<id>(objc::send<id>(NSClassFromString("NSParagraphStyle"), "defaultParagraphStyle"_sel),
                       "mutableCopy"_sel);
    objc::send<void>(style, "setAlignment:"_sel, nativeAlignment(label.TextAlignment()));
    return objc::send<id>(style, "autorelease"_sel);
}

id systemFont(double size, double weight) {
    return objc::send<id>(NSFontClass(), "systemFontOfSize:weight:"_sel, size, weight);
}

id fontOf(const rendo::Label& label) {
    const double weight = NSFontWeight(label.Bold() ? "NSFontWeightBold" : "NSFontWeightRegular");
    double size = label.FontSize();
    if (label.FontName() == "System")
        return systemFont(size, weight);
    if (label.FontName() == "SmallSystem") {
        if (size == 0)
            size = objc::send<double>(NSFontClass(), "smallSystemFontSize"_sel);
        return systemFont(size, weight);
    }
    return objc::send<id>(NSFontClass(), "fontWithName:size:"_sel, Foundation::NSString(label.FontName()),
                          size);
}

void showText(const rendo::Label& label, id font, id color) {
    id text = KIVO::NSAttributedString(label.Text(), font, color, paragraphStyleOf(label));
    id cell = objc::send<id>(objc::toId(label.Handle()), "cell"_sel);
    objc::send<void>(cell, "setAttributedStringValue:"_sel, text);
}

// Asked on every call: weighted system fonts, or only the plain one at its default size.
id chosenSystemFont(const rendo::String& weightName, float size, bool monospacedDigits) {
    const bool weighted = objc::send<BOOL>(NSFontClass(), "respondsToSelector:"_sel,
                                           NSSelectorFromString("monospacedDigitSystemFontOfSize:weight:"));
    if (!weighted)
        return objc::send<id>(NSFontClass(), "systemFontOfSize:"_sel,
                              objc::send<double>(NSFontClass(), "systemFontSize"_sel));
    const char* selector =
        monospacedDigits ? "monospacedDigitSystemFontOfSize:weight:" : "systemFontOfSize:weight:";
    return objc::send<id>(NSFontClass(), selector, double(size), KIVO::CGFloatConstant(weightName));
}

} // namespace

double NSFontWeight(const rendo::String& weightName) {
    return KIVO::CGFloatConstant(weightName);
}

rendo::String NSFontSystemFontName(const rendo::String& weightName, float size, bool monospacedDigits) {
    return Foundation::textOf(
        objc::send<id>(chosenSystemFont(weightName, size, monospacedDigits), "fontName"_sel));
}

void setTextNSColor(const rendo::Ref<rendo::Label>& label, id color) {
    const rendo::Label& target = requireLabel(label);
    showText(target, fontOf(target), color);
}

void useNSFont(const rendo::Ref<rendo::Label>& label, id font, id color) {
    const rendo::Label& target = requireLabel(label);
    showText(target, font, color ? color : objc::send<id>(AppKit::NSColorClass, "labelColor"_sel));
}

} // namespace AppKit
