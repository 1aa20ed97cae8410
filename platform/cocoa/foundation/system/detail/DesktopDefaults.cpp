#include "platform/cocoa/foundation/system/detail/DesktopDefaults.h"

#include "platform/cocoa/Foundation.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/detail/Support.h"
#include "platform/cocoa/foundation/system/detail/DesktopServices.h"
#include "platform/cocoa/foundation/system/detail/Languages.h"

namespace cocoa::detail {

namespace {

id makeDesktopDefaults() {
    id values = objc::send<id>(requireClass("NSMutableDictionary"), "dictionary"_sel);
    auto put = [values](const char* key, id value) {
        objc::send<void>(values, "setObject:forKey:"_sel, value, makeNSString(key));
    };
    std::vector<id> languages;
    for (const QString& language : preferredLanguages())
        languages.push_back(fromQString(language));
    put("AppleLanguages", makeNSArray(languages));
    put("AppleLocale", fromQString(currentLocaleIdentifier()));
    if (prefersDarkAppearance())
        put("AppleInterfaceStyle", makeNSString("Dark"));
    put("NSTableViewDefaultSizeMode", makeNSNumber(2L));
    put("AppleReduceDesktopTinting", makeNSNumber(false));
    put("NSCloseAlwaysConfirmsChanges", makeNSNumber(false));
    return objc::send<id>(values, "copy"_sel);
}

} // namespace

id desktopDefaults() {
    static const id values = makeDesktopDefaults();
    return values;
}

} // namespace cocoa::detail
