#include "platform/cocoa/appkit/application/Notifications.h"

#include "platform/cocoa/foundation/NSString.h"
#include "platform/objc/ObjC.h"

namespace cocoa::appkit {

id makeNotification(const char* name, id object, id userInfo) {
    id notificationClass = reinterpret_cast<id>(objc_getClass("NSNotification"));
    return objc::send<id>(notificationClass, "notificationWithName:object:userInfo:"_sel,
                          cocoa::makeNSString(name), object, userInfo);
}

void postNotification(id notification) {
    id centerClass = reinterpret_cast<id>(objc_lookUpClass("NSNotificationCenter"));
    if (!centerClass)
        return;
    objc::send<void>(objc::send<id>(centerClass, "defaultCenter"_sel), "postNotification:"_sel, notification);
}

} // namespace cocoa::appkit
