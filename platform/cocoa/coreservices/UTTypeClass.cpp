// UTType: a type identifier as an object, for the AppKit messages that take one
// (iconForContentType:, allowedContentTypes).

#include "platform/cocoa/coreservices/TypeIdentifiers.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/objc/ObjC.h"

namespace {

struct TypeIvars {
    QString identifier;
};

objc::Ivars<TypeIvars> s_type;

id typeObject(id cls, const QString& identifier) {
    if (!cocoa::uti::isDeclared(identifier) && !cocoa::uti::isDynamic(identifier))
        return nil;
    id type = objc::send<id>(objc::send<id>(cls, "alloc"_sel), "init"_sel);
    s_type(type).identifier = identifier;
    return objc_autorelease(type);
}

QString identifierOf(id type) {
    return s_type(type).identifier;
}

BOOL conformsToType(id self, SEL, id other) {
    return other && cocoa::uti::conformsTo(identifierOf(self), identifierOf(other));
}

BOOL isEqualType(id self, SEL, id other) {
    if (other == self)
        return YES;
    if (!other || object_getClass(other) != object_getClass(self))
        return NO;
    return identifierOf(self).compare(identifierOf(other), Qt::CaseInsensitive) == 0;
}

void registerTypeClass() {
    objc::ClassBuilder("UTType", "NSObject")
        .storage(s_type)
        .classMethod("typeWithIdentifier:",
                     [](id cls, SEL, id identifier) { return typeObject(cls, cocoa::toQString(identifier)); })
        .classMethod("typeWithFilenameExtension:",
                     [](id cls, SEL, id extension) {
                         return typeObject(cls, cocoa::uti::typeForExtension(cocoa::toQString(extension)));
                     })
        .classMethod("typeWithMIMEType:",
                     [](id cls, SEL, id mime) {
                         return typeObject(cls, cocoa::uti::typeForMIMEType(cocoa::toQString(mime)));
                     })
        .method("identifier", [](id self, SEL) { return cocoa::fromQString(identifierOf(self)); })
        .method("preferredFilenameExtension",
                [](id self, SEL) {
                    return cocoa::fromQStringOrNil(cocoa::uti::preferredExtension(identifierOf(self)));
                })
        .method(
            "preferredMIMEType",
            [](id self, SEL) { return cocoa::fromQStringOrNil(cocoa::uti::mimeTypeOf(identifierOf(self))); })
        .method("localizedDescription",
                [](id self, SEL) {
                    return cocoa::fromQStringOrNil(cocoa::uti::descriptionOf(identifierOf(self)));
                })
        .method("isDeclared", [](id self, SEL) { return BOOL(cocoa::uti::isDeclared(identifierOf(self))); })
        .method("isDynamic", [](id self, SEL) { return BOOL(cocoa::uti::isDynamic(identifierOf(self))); })
        .method("conformsToType:", &conformsToType)
        .method("isSubtypeOfType:",
                [](id self, SEL cmd, id other) {
                    return BOOL(!isEqualType(self, cmd, other) && conformsToType(self, cmd, other));
                })
        .method("isSupertypeOfType:",
                [](id self, SEL cmd, id other) {
                    return BOOL(other && !isEqualType(self, cmd, other) && conformsToType(other, cmd, self));
                })
        .method("isEqual:", &isEqualType)
        .method("hash",
                [](id self, SEL) { return static_cast<NSUInteger>(qHash(identifierOf(self).toLower())); })
        .method("description", [](id self, SEL) { return cocoa::fromQString(identifierOf(self)); })
        .method("copyWithZone:", [](id self, SEL, void*) { return objc_retain(self); })
        .registerClass();
}

objc::ClassLoader s_utTypeClassLoader { objc::LoadOrder::Late, &registerTypeClass };

} // namespace
