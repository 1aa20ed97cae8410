// NSError: a domain, a code and a dictionary of details. The domain is copied and the details are
// kept as an immutable copy, so the error cannot change after it was made.

#include "platform/cocoa/foundation/NSDictionary.h"
#include "platform/cocoa/foundation/NSString.h"
#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/cocoa/foundation/Retained.h"
#include "platform/cocoa/foundation/detail/Describe.h"
#include "platform/cocoa/foundation/detail/Registration.h"
#include "platform/cocoa/foundation/detail/Support.h"
#include "platform/objc/ObjC.h"

#include <QStringList>

namespace cocoa::detail {

namespace {

struct ErrorStorage {
    Retained domain;
    NSInteger code = 0;
    Retained userInfo;
};

objc::Ivars<ErrorStorage> s_error;

id initError(id self, SEL cmd, id domain, NSInteger code, id userInfo) {
    if (!isNSString(domain))
        raiseInMethod(objc::kInvalidArgumentException, self, cmd, "the domain must be a string");
    if (userInfo && !isKind(userInfo, dictionaryClass()))
        raiseInMethod(objc::kInvalidArgumentException, self, cmd, "userInfo must be a dictionary");
    ErrorStorage& storage = s_error(self);
    storage.domain = Retained::copyOf(domain);
    storage.code = code;
    storage.userInfo = Retained::adopt(userInfo ? objc::send<id>(userInfo, "copy"_sel)
                                                : objc::send<id>(dictionaryClass(), "new"_sel));
    return self;
}

id userInfoEntry(id self, const char* key) {
    return objc::send<id>(s_error(self).userInfo.get(), "objectForKey:"_sel, makeNSString(key));
}

// The details' description, or the generic sentence naming domain and code.
id localizedDescription(id self, SEL) {
    if (id text = userInfoEntry(self, "NSLocalizedDescription"))
        return text;
    const ErrorStorage& storage = s_error(self);
    return makeNSString("The operation couldn\u2019t be completed. (" + toStdString(storage.domain.get()) +
                        " error " + std::to_string(storage.code) + ".)");
}

// "Error Domain=D Code=1 \"text\" UserInfo={key=value, ...}", the details only when there are any.
id describeError(id self, SEL cmd) {
    const ErrorStorage& storage = s_error(self);
    QString text = QStringLiteral("Error Domain=") + toQString(storage.domain.get()) +
                   QStringLiteral(" Code=") + QString::number(storage.code) + QStringLiteral(" \"") +
                   toQString(localizedDescription(self, cmd)) + u'"';
    id keys = objc::send<id>(storage.userInfo.get(), "allKeys"_sel);
    auto count = objc::send<NSUInteger>(keys, "count"_sel);
    QStringList entries;
    for (NSUInteger i = 0; i < count; ++i) {
        id key = objc::send<id>(keys, "objectAtIndex:"_sel, i);
        entries.append(descriptionText(key) + u'=' +
                       descriptionText(objc::send<id>(storage.userInfo.get(), "objectForKey:"_sel, key)));
    }
    entries.sort();
    if (!entries.isEmpty())
        text += QStringLiteral(" UserInfo={") + entries.join(QStringLiteral(", ")) + u'}';
    return fromQString(text);
}

} // namespace

void registerErrorClass() {
    objc::ClassBuilder("NSError", "NSObject")
        .storage(s_error)
        .conforms("NSCopying")
        .classMethod("errorWithDomain:code:userInfo:",
                     [](id cls, SEL, id domain, NSInteger code, id userInfo) {
                         return newAutoreleased(cls, "initWithDomain:code:userInfo:", domain, code, userInfo);
                     })
        .method("initWithDomain:code:userInfo:", &initError)
        .method("domain", [](id self, SEL) { return s_error(self).domain.get(); })
        .method("code", [](id self, SEL) { return s_error(self).code; })
        .method("userInfo", [](id self, SEL) { return s_error(self).userInfo.get(); })
        .method("localizedDescription", &localizedDescription)
        .method("localizedFailureReason",
                [](id self, SEL) { return userInfoEntry(self, "NSLocalizedFailureReason"); })
        .method("description", &describeError)
        .method("copyWithZone:", [](id self, SEL, void*) { return objc_retain(self); })
        .registerClass();
}

} // namespace cocoa::detail
