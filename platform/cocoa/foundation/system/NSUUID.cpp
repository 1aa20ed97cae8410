// NSUUID: a random (version 4) UUID, or one read from its text form
// "E621E1F8-C36C-495A-93FC-0C247A3E6E5F" (either letter case; nothing else is accepted).

#include "platform/cocoa/Foundation.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/detail/Support.h"
#include "platform/cocoa/foundation/system/detail/SystemRegistration.h"

#include <QUuid>

#include <cstring>

namespace cocoa::detail {

namespace {

struct UUIDStorage {
    QUuid uuid;
};

objc::Ivars<UUIDStorage> s_uuid;

QString textOf(id self) {
    return s_uuid(self).uuid.toString(QUuid::WithoutBraces).toUpper();
}

id initUUIDWithString(id self, SEL, id text) {
    QString string = isNSString(text) ? toQString(text) : QString();
    QUuid uuid = string.size() == 36 ? QUuid::fromString(string) : QUuid();
    if (uuid.isNull() && string != u"00000000-0000-0000-0000-000000000000") {
        objc_release(self);
        return nil;
    }
    s_uuid(self).uuid = uuid;
    return self;
}

BOOL isEqualUUID(id self, SEL, id other) {
    return other && isKind(other, requireClass("NSUUID")) && s_uuid(self).uuid == s_uuid(other).uuid ? YES
                                                                                                     : NO;
}

} // namespace

void registerUUIDClass() {
    objc::ClassBuilder("NSUUID", "NSObject")
        .storage(s_uuid)
        .conforms("NSCopying")
        .classMethod("UUID", [](id cls, SEL) { return newAutoreleased(cls, "init"); })
        .method("init",
                [](id self, SEL) {
                    s_uuid(self).uuid = QUuid::createUuid();
                    return self;
                })
        .method("initWithUUIDString:", &initUUIDWithString)
        .method("UUIDString", [](id self, SEL) { return fromQString(textOf(self)); })
        .method("description", [](id self, SEL) { return fromQString(textOf(self)); })
        .method("getUUIDBytes:",
                [](id self, SEL, unsigned char* bytes) {
                    QByteArray raw = s_uuid(self).uuid.toRfc4122();
                    std::memcpy(bytes, raw.constData(), 16);
                })
        .method("isEqual:", &isEqualUUID)
        .method("hash", [](id self, SEL) { return static_cast<NSUInteger>(qHash(s_uuid(self).uuid)); })
        .method("copyWithZone:", [](id self, SEL, void*) { return objc_retain(self); })
        .registerClass();
}

} // namespace cocoa::detail
