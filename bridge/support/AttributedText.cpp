#include "bridge/support/AttributedText.h"

#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/support/FrameworkConstants.h"
#include "platform/rendo/system/System.h"

namespace KIVO {

namespace {

// The attribute key AppKit exports under that name.
id attributeName(const char* name) {
    auto* key = static_cast<const id*>(constantPointer(name, "AppKit"));
    return key ? *key : nil;
}

void addAttribute(id attributes, const char* name, id value) {
    if (value)
        objc::send<void>(attributes, "setObject:forKey:"_sel, value, attributeName(name));
}

} // namespace

id NSAttributedString(const rendo::String& text, id font, id color, id paragraphStyle) {
    if (!font) {
        rendo::System::DebugLog("KIVO.NSAttributedString inNSFont = nil");
        return nil;
    }
    // Foundation::NSString already converts other encodings to UTF-8.
    id string = Foundation::NSString(text);
    if (!text.bytes().empty() && objc::send<NSUInteger>(string, "length"_sel) == 0)
        return nil;
    id attributes = objc::send<id>(Foundation::NSMutableDictionaryClass, "dictionary"_sel);
    addAttribute(attributes, "NSFontAttributeName", font);
    addAttribute(attributes, "NSForegroundColorAttributeName", color);
    addAttribute(attributes, "NSParagraphStyleAttributeName", paragraphStyle);
    id result = objc::send<id>(objc::send<id>(NSClassFromString("NSAttributedString"), "alloc"_sel),
                               "initWithString:attributes:"_sel, string, attributes);
    return objc::send<id>(result, "autorelease"_sel);
}

} // namespace KIVO
