#include "platform/cocoa/imageio/Options.h"

#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/objc/ObjC.h"

#include <QUrl>

namespace cocoa::imageio {

namespace {

QString localPath(const QString& text) {
    return text.startsWith(QLatin1String("file:")) ? QUrl(text).toLocalFile() : text;
}

} // namespace

id optionValue(id dictionary, const char* key) {
    return dictionary ? objc::send<id>(dictionary, "objectForKey:"_sel, makeNSString(key)) : nil;
}

bool boolOption(id dictionary, const char* key, bool fallback) {
    id value = optionValue(dictionary, key);
    return value ? objc::send<BOOL>(value, "boolValue"_sel) != NO : fallback;
}

std::optional<double> numberOption(id dictionary, const char* key) {
    id value = optionValue(dictionary, key);
    if (!value)
        return std::nullopt;
    return objc::send<double>(value, "doubleValue"_sel);
}

QString pathOfURL(id url) {
    if (!url)
        return {};
    if (isNSString(url))
        return localPath(toQString(url));
    if (objc::responds(url, "isFileURL") && !objc::send<BOOL>(url, "isFileURL"_sel))
        return {};
    if (!objc::responds(url, "path"))
        return {};
    return localPath(toQString(objc::send<id>(url, "path"_sel)));
}

} // namespace cocoa::imageio
