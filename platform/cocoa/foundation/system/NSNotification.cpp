// NSNotification: a name, the object that posted it and an optional dictionary, fixed when made.

#include "platform/cocoa/Foundation.h"
#include "platform/cocoa/foundation/detail/Support.h"
#include "platform/cocoa/foundation/system/detail/SystemRegistration.h"

namespace cocoa::detail {

namespace {

struct NotificationStorage {
    Retained name;
    Retained object;
    Retained userInfo;
};

objc::Ivars<NotificationStorage> s_notification;

id initNotification(id self, SEL cmd, id name, id object, id userInfo) {
    requireArgument(name, self, cmd);
    NotificationStorage& storage = s_notification(self);
    storage.name = Retained::copyOf(name);
    storage.object = Retained(object);
    storage.userInfo = Retained::adopt(userInfo ? objc::send<id>(userInfo, "copy"_sel) : nil);
    return self;
}

} // namespace

void registerNotificationClass() {
    objc::ClassBuilder("NSNotification", "NSObject")
        .storage(s_notification)
        .conforms("NSCopying")
        .classMethod("notificationWithName:object:userInfo:",
                     [](id cls, SEL, id name, id object, id userInfo) {
                         return newAutoreleased(cls, "initWithName:object:userInfo:", name, object, userInfo);
                     })
        .classMethod("notificationWithName:object:",
                     [](id cls, SEL, id name, id object) {
                         return newAutoreleased(cls, "initWithName:object:userInfo:", name, object, nil);
                     })
        .method("initWithName:object:userInfo:", &initNotification)
        .method("name", [](id self, SEL) { return s_notification(self).name.get(); })
        .method("object", [](id self, SEL) { return s_notification(self).object.get(); })
        .method("userInfo", [](id self, SEL) { return s_notification(self).userInfo.get(); })
        .method("copyWithZone:", [](id self, SEL, void*) { return objc_retain(self); })
        .registerClass();
}

} // namespace cocoa::detail
