#include "bridge/notifications/UserNotification.h"

#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/notifications/UserNotifications.h"

namespace bridge {

namespace {

id newNotification() {
    return objc::send<id>(objc::send<id>(NSClassFromString("NSUserNotification"), "alloc"_sel), "init"_sel);
}

id actionFor(Class actionClass, const rendo::Pair& pair) {
    return objc::send<id>(actionClass, "actionWithIdentifier:title:"_sel,
                          Foundation::NSString(pair.Left().StringValue()),
                          Foundation::NSString(pair.Right().StringValue()));
}

} // namespace

// OSObject's constructor retains; giving back the reference alloc made leaves the wrapper the only
// owner, as storing the new notification directly would.
userNotification::userNotification()
    : OSObject(newNotification()) {
    objc::send<void>(Handle(), "release"_sel);
}

userNotification::userNotification(id handle)
    : OSObject(handle) {}

void userNotification::deliverNotification() {
    objc::send<void>(userNotifications::defaultUserNotificationCenter(), "deliverNotification:"_sel,
                     Handle());
}

bool userNotification::isPresented() const {
    return objc::send<BOOL>(Handle(), "isPresented"_sel);
}

void userNotification::removeFromDisplay() {
    objc::send<void>(userNotifications::defaultUserNotificationCenter(), "removeDeliveredNotification:"_sel,
                     Handle());
}

void userNotification::setAdditionalActions(const std::vector<rendo::Ref<rendo::Pair>>& actions) {
    if (actions.empty() || !respondsTo("setAdditionalActions:"))
        return;
    Class actionClass = NSClassFromString("NSUserNotificationAction");
    if (!actionClass)
        return;
    id array = objc::send<id>(Foundation::NSMutableArrayClass, "arrayWithCapacity:"_sel,
                              NSUInteger(actions.size() - 1));
    for (const auto& pair : actions)
        objc::send<void>(array, "addObject:"_sel, actionFor(actionClass, *pair));
    objc::send<void>(Handle(), "setAdditionalActions:"_sel, array);
}

rendo::String userNotification::title() const {
    return textFor("title");
}
void userNotification::setTitle(const rendo::String& value) {
    setText("setTitle:", value);
}
rendo::String userNotification::subtitle() const {
    return textFor("subtitle");
}
void userNotification::setSubtitle(const rendo::String& value) {
    setText("setSubtitle:", value);
}
rendo::String userNotification::informativeText() const {
    return textFor("informativeText");
}
void userNotification::setInformativeText(const rendo::String& value) {
    setText("setInformativeText:", value);
}
id userNotification::contentNSImage() const {
    return objc::send<id>(Handle(), "contentImage"_sel);
}
void userNotification::setContentNSImage(id image) {
    objc::send<void>(Handle(), "setContentImage:"_sel, image);
}
rendo::String userNotification::identifier() const {
    return textFor("identifier");
}
void userNotification::setIdentifier(const rendo::String& value) {
    setText("setIdentifier:", value);
}

bool userNotification::hasActionButton() const {
    return objc::send<BOOL>(Handle(), "hasActionButton"_sel);
}

void userNotification::setHasActionButton(bool value) {
    objc::send<void>(Handle(), "setHasActionButton:"_sel, BOOL(value));
}

rendo::String userNotification::actionButtonTitle() const {
    return textFor("actionButtonTitle");
}
void userNotification::setActionButtonTitle(const rendo::String& value) {
    setText("setActionButtonTitle:", value);
}
rendo::String userNotification::otherButtonTitle() const {
    return textFor("otherButtonTitle");
}
void userNotification::setOtherButtonTitle(const rendo::String& value) {
    setText("setOtherButtonTitle:", value);
}
rendo::String userNotification::soundName() const {
    return textFor("soundName");
}
void userNotification::setSoundName(const rendo::String& value) {
    setText("setSoundName:", value);
}
id userNotification::userInfoNSDictionary() const {
    return objc::send<id>(Handle(), "userInfo"_sel);
}
void userNotification::setUserInfoNSDictionary(id dictionary) {
    objc::send<void>(Handle(), "setUserInfo:"_sel, dictionary);
}

NSUserNotificationActivationType userNotification::activationType() const {
    if (!respondsTo("activationType"))
        return NSUserNotificationActivationType::none;
    return NSUserNotificationActivationType(objc::send<NSInteger>(Handle(), "activationType"_sel));
}

rendo::Ref<rendo::Pair> userNotification::additionalActivationAction() const {
    if (!respondsTo("additionalActivationAction"))
        return nullptr;
    id action = objc::send<id>(Handle(), "additionalActivationAction"_sel);
    if (!action)
        return nullptr;
    return rendo::New<rendo::Pair>(
        rendo::Variant(Foundation::textOf(objc::send<id>(action, "identifier"_sel))),
        rendo::Variant(Foundation::textOf(objc::send<id>(action, "title"_sel))));
}

rendo::String userNotification::textFor(const char* getter) const {
    return Foundation::textOf(objc::send<id>(Handle(), getter));
}

void userNotification::setText(const char* setter, const rendo::String& value) {
    objc::send<void>(Handle(), setter, Foundation::NSString(value));
}

bool userNotification::respondsTo(const char* selector) const {
    return objc::send<BOOL>(Handle(), "respondsToSelector:"_sel, NSSelectorFromString(selector));
}

} // namespace bridge
