#include "platform/cocoa/foundation/system/detail/DesktopDefaults.h"

#include "platform/cocoa/Foundation.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/detail/Support.h"
#include "platform/cocoa/foundation/system/detail/DesktopServices.h"
#include "platform/cocoa/foundation/system/detail/Languages.h"

namespace cocoa::detail {

namespace {

id makeDesktopDefaults(bool dark) {
    id values = objc::send<id>(requireClass("NSMutableDictionary"), "dictionary"_sel);
    auto put = [values](const char* key, id value) {
        objc::send<void>(values, "setObject:forKey:"_sel, value, makeNSString(key));
    };
    std::vector<id> languages;
    for (const QString& language : preferredLanguages())
        languages.push_back(fromQString(language));
    put("AppleLanguages", makeNSArray(languages));
    put("AppleLocale", fromQString(currentLocaleIdentifier()));
    if (dark)
        put("AppleInterfaceStyle", makeNSString("Dark"));
    put("NSTableViewDefaultSizeMode", makeNSNumber(2L));
    put("AppleReduceDesktopTinting", makeNSNumber(false));
    put("NSCloseAlwaysConfirmsChanges", makeNSNumber(false));
    return objc::send<id>(values, "copy"_sel);
}

} // namespace

// Both sets are made at once, so the answer follows the desktop's scheme as the portal reports it
// without making a dictionary per lookup.
id desktopDefaults() {
    static const id light = makeDesktopDefaults(false);
    static const id dark = makeDesktopDefaults(true);
    return prefersDarkAppearance() ? dark : light;
}

} // namespace cocoa::detail
