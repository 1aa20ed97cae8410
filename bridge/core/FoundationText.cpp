#include "bridge/core/FoundationText.h"

#include "bridge/core/FoundationClasses.h"

namespace Foundation {

id NSString(const rendo::String& text) {
    std::string utf8 = ConvertEncoding(text, rendo::Encodings::UTF8).bytes();
    return objc::send<id>(NSStringClass(), "stringWithUTF8String:"_sel, utf8.c_str());
}

rendo::String textOf(id string) {
    const char* utf8 = objc::send<const char*>(string, "UTF8String"_sel);
    return utf8 ? rendo::String(utf8) : rendo::String();
}

rendo::String localizedDescription(id error) {
    return textOf(objc::send<id>(error, "localizedDescription"_sel));
}

rendo::String NSURLDisplayName(id url) {
    id value = nil;
    id error = nil;
    if (!objc::send<BOOL>(url, "getResourceValue:forKey:error:"_sel, &value,
                          NSString("NSURLLocalizedNameKey"), &error))
        return "";
    // Constant strings answer their text through "description"; other strings are copied first.
    if (isKindOfClass(value, NSClassFromString("NSCFConstantString")))
        return textOf(objc::send<id>(value, "description"_sel));
    if (isKindOfClass(value, NSStringClass()))
        return textOf(objc::send<id>(NSStringClass(), "stringWithString:"_sel, value));
    return "";
}

} // namespace Foundation
