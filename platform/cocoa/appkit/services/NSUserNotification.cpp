// NSUserNotification: what a notification says and offers, and what became of it once delivered;
// NSUserNotificationAction: one additional action.

#include "platform/cocoa/appkit/services/NSUserNotification.h"

#include "platform/cocoa/foundation/NSStringQt.h"
#include "platform/objc/ObjC.h"

#include <cstring>

namespace cocoa::services {

namespace {

objc::Ivars<UserNotificationState> s_notification;

struct ActionIvars {
    Retained identifier, title;
};

objc::Ivars<ActionIvars> s_action;

using Field = Retained UserNotificationState::*;

struct ObjectProperty {
    const char* getter;
    const char* setter;
    Field field;
    // Strings, dates, arrays and dictionaries are copied as AppKit copies them; others retained.
    bool copies;
};

const ObjectProperty kObjectProperties[] = {
    { "title", "setTitle:", &UserNotificationState::title, true },
    { "subtitle", "setSubtitle:", &UserNotificationState::subtitle, true },
    { "informativeText", "setInformativeText:", &UserNotificationState::informativeText, true },
    { "identifier", "setIdentifier:", &UserNotificationState::identifier, true },
    { "soundName", "setSoundName:", &UserNotificationState::soundName, true },
    { "userInfo", "setUserInfo:", &UserNotificationState::userInfo, true },
    { "deliveryDate", "setDeliveryDate:", &UserNotificationState::deliveryDate, true },
    { "deliveryTimeZone", "setDeliveryTimeZone:", &UserNotificationState::deliveryTimeZone, false },
    { "additionalActions", "setAdditionalActions:", &UserNotificationState::additionalActions, true },
    { "responsePlaceholder", "setResponsePlaceholder:", &UserNotificationState::responsePlaceholder, true },
    { "contentImage", "setContentImage:", &UserNotificationState::contentImage, false },
};

// One getter and setter per row, told apart by the selector they were called with.
const ObjectProperty& propertyFor(SEL cmd) {
    const char* name = sel_getName(cmd);
    for (const ObjectProperty& property : kObjectProperties)
        if (std::strcmp(name, property.getter) == 0 || std::strcmp(name, property.setter) == 0)
            return property;
    objc::raise(objc::kInternalInconsistencyException, std::string("no notification property for ") + name);
}

id getObject(id self, SEL cmd) {
    return (s_notification(self).*propertyFor(cmd).field).get();
}

void setObject(id self, SEL cmd, id value) {
    const ObjectProperty& property = propertyFor(cmd);
    s_notification(self).*property.field = property.copies ? Retained::copyOf(value) : Retained(value);
}

id buttonTitle(id self, SEL cmd) {
    return fromQString(notificationText(self, sel_getName(cmd)));
}

id copyNotification(id self, SEL, void*) {
    id copy =
        objc::send<id>(objc::send<id>(reinterpret_cast<id>(object_getClass(self)), "alloc"_sel), "init"_sel);
    s_notification(copy) = s_notification(self);
    s_notification(copy).serverId = 0;
    return copy;
}

void addNotificationProperties(objc::ClassBuilder& builder) {
    for (const ObjectProperty& property : kObjectProperties)
        builder.method(property.getter, &getObject).method(property.setter, &setObject);
    builder.method("hasActionButton", [](id self, SEL) { return BOOL(s_notification(self).hasActionButton); })
        .method("setHasActionButton:",
                [](id self, SEL, BOOL has) { s_notification(self).hasActionButton = has; })
        .method("actionButtonTitle", &buttonTitle)
        .method(
            "setActionButtonTitle:",
            [](id self, SEL, id title) { s_notification(self).actionButtonTitle = Retained::copyOf(title); })
        .method("otherButtonTitle", &buttonTitle)
        .method(
            "setOtherButtonTitle:",
            [](id self, SEL, id title) { s_notification(self).otherButtonTitle = Retained::copyOf(title); })
        .method("hasReplyButton", [](id self, SEL) { return BOOL(s_notification(self).hasReplyButton); })
        .method("setHasReplyButton:",
                [](id self, SEL, BOOL has) { s_notification(self).hasReplyButton = has; });
}

void addDeliveryState(objc::ClassBuilder& builder) {
    builder
        .method("actualDeliveryDate",
                [](id self, SEL) { return s_notification(self).actualDeliveryDate.get(); })
        .method("isPresented", [](id self, SEL) { return BOOL(s_notification(self).presented); })
        .method("isRemote", [](id, SEL) { return NO; })
        .method("activationType", [](id self, SEL) { return s_notification(self).activationType; })
        .method("additionalActivationAction",
                [](id self, SEL) { return s_notification(self).additionalActivationAction.get(); })
        .method("response", [](id self, SEL) { return s_notification(self).response.get(); })
        .method("copyWithZone:", &copyNotification);
}

id actionWithIdentifier(id cls, SEL, id identifier, id title) {
    id action = objc::send<id>(objc::send<id>(cls, "alloc"_sel), "init"_sel);
    s_action(action).identifier = Retained::copyOf(identifier);
    s_action(action).title = Retained::copyOf(title);
    return objc_autorelease(action);
}

void registerNotificationClasses() {
    objc::ClassBuilder notification("NSUserNotification", "NSObject");
    notification.storage(s_notification);
    addNotificationProperties(notification);
    addDeliveryState(notification);
    notification.registerClass();

    objc::ClassBuilder("NSUserNotificationAction", "NSObject")
        .storage(s_action)
        .classMethod("actionWithIdentifier:title:", &actionWithIdentifier)
        .method("identifier", [](id self, SEL) { return s_action(self).identifier.get(); })
        .method("title", [](id self, SEL) { return s_action(self).title.get(); })
        .method("copyWithZone:", [](id self, SEL, void*) { return objc_retain(self); })
        .registerClass();
}

objc::ClassLoader s_nsUserNotificationLoader { objc::LoadOrder::Late, &registerNotificationClasses };

} // namespace

UserNotificationState& notificationState(id notification) {
    return s_notification(notification);
}

QString notificationText(id notification, const char* property) {
    const UserNotificationState& state = s_notification(notification);
    if (std::strcmp(property, "actionButtonTitle") == 0)
        return state.actionButtonTitle ? toQString(state.actionButtonTitle.get()) : QStringLiteral("Show");
    if (std::strcmp(property, "otherButtonTitle") == 0)
        return state.otherButtonTitle ? toQString(state.otherButtonTitle.get()) : QStringLiteral("Close");
    return toQString(objc::send<id>(notification, property));
}

} // namespace cocoa::services
