#include "platform/cocoa/coreservices/UTType.h"

#include "platform/cocoa/coreservices/TypeIdentifiers.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/objc/ObjC.h"

namespace {

enum class TagClass { None, Extension, MIMEType };

TagClass tagClassOf(CFStringRef tagClass) {
    const QString name = cocoa::toQString(tagClass);
    if (name == u"public.filename-extension")
        return TagClass::Extension;
    if (name == u"public.mime-type")
        return TagClass::MIMEType;
    return TagClass::None;
}

CFStringRef copyOrNull(const QString& text) {
    return text.isEmpty() ? nullptr : objc_retain(cocoa::fromQString(text));
}

} // namespace

Boolean UTTypeConformsTo(CFStringRef identifier, CFStringRef other) {
    return cocoa::uti::conformsTo(cocoa::toQString(identifier), cocoa::toQString(other));
}

Boolean UTTypeEqual(CFStringRef first, CFStringRef second) {
    if (!first || !second)
        return false;
    return cocoa::toQString(first).compare(cocoa::toQString(second), Qt::CaseInsensitive) == 0;
}

Boolean UTTypeIsDeclared(CFStringRef identifier) {
    return cocoa::uti::isDeclared(cocoa::toQString(identifier));
}

Boolean UTTypeIsDynamic(CFStringRef identifier) {
    return cocoa::uti::isDynamic(cocoa::toQString(identifier));
}

CFStringRef UTTypeCopyDescription(CFStringRef identifier) {
    return copyOrNull(cocoa::uti::descriptionOf(cocoa::toQString(identifier)));
}

CFStringRef UTTypeCreatePreferredIdentifierForTag(CFStringRef tagClass, CFStringRef tag, CFStringRef) {
    if (!tag)
        return nullptr;
    switch (tagClassOf(tagClass)) {
    case TagClass::Extension:
        return copyOrNull(cocoa::uti::typeForExtension(cocoa::toQString(tag)));
    case TagClass::MIMEType:
        return copyOrNull(cocoa::uti::typeForMIMEType(cocoa::toQString(tag)));
    case TagClass::None:
        break;
    }
    return nullptr;
}

CFStringRef UTTypeCopyPreferredTagWithClass(CFStringRef identifier, CFStringRef tagClass) {
    const QString type = cocoa::toQString(identifier);
    switch (tagClassOf(tagClass)) {
    case TagClass::Extension:
        return copyOrNull(cocoa::uti::preferredExtension(type));
    case TagClass::MIMEType:
        return copyOrNull(cocoa::uti::mimeTypeOf(type));
    case TagClass::None:
        break;
    }
    return nullptr;
}
