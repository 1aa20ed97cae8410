#include "bridge/notifications/UserNotifications.h"

#include "bridge/core/FoundationText.h"
#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/WeakRef.h"
#include "platform/rendo/system/System.h"

#include <string>

namespace userNotifications {

Class maDelegateClass = nullptr;
rendo::Ref<bridge::NSObjectToRendoMap> forwardingMap;
bool useUNUserNotifications = false;

namespace {

// Methods are added after the class pair is registered, as the runtime allows.
void installDelegateClass() {
    maDelegateClass = objc_allocateClassPair(NSClassFromString("NSObject"), "VqNoteCenterDeleagte", 0);
    objc_registerClassPair(maDelegateClass);
    class_addMethod(maDelegateClass,
                    NSSelectorFromString("userNotificationCenter:shouldPresentNotification:"),
                    &shouldPresentNotification, "B@:@@@");
    class_addMethod(maDelegateClass, NSSelectorFromString("userNotificationCenter:didActivateNotification:"),
                    &didActivateNotification, "v@:@@@");
    forwardingMap = rendo::New<bridge::NSObjectToRendoMap>();
}

bridge::NSObjectToRendoMap& map() {
    if (!forwardingMap)
        throw rendo::NilObjectException();
    return *forwardingMap;
}

// The cached last entry when it is the instance's and alive, else a look-up.
rendo::Ref<rendo::WeakRef> weakRefFor(id instance) {
    const std::int64_t key = objc::toInteger(instance);
    bridge::NSObjectToRendoMap& registry = map();
    if (const auto& last = registry.lastItem(); last && last->Left().IntegerValue() == key) {
        auto ref = std::dynamic_pointer_cast<rendo::WeakRef>(last->Right().ObjectValue());
        if (ref && ref->Value())
            return ref;
    }
    return registry.lookup(key);
}

rendo::Ref<userNotificationsDelegate> delegateFor(id instance) {
    auto ref = weakRefFor(instance);
    auto value = ref ? ref->Value() : nullptr;
    return value ? rendo::Cast<userNotificationsDelegate>(value) : nullptr;
}

void logFailure(const char* prefix, id instance) {
    rendo::String className = Foundation::textOf(objc::send<id>(instance, "className"_sel));
    rendo::System::DebugLog(rendo::String(prefix) + className + " " +
                            std::to_string(objc::toInteger(instance)));
}

} // namespace

void registerDelegate(const rendo::Ref<userNotificationsDelegate>& delegate) {
    if (!maDelegateClass)
        installDelegateClass();
    id instance = objc::send<id>(objc::send<id>(maDelegateClass, "alloc"_sel), "init"_sel);
    objc::send<void>(defaultUserNotificationCenter(), "setDelegate:"_sel, instance);
    forwardingMap->registerObject(objc::toInteger(instance), rendo::New<rendo::WeakRef>(delegate));
}

void unregisterDelegate(const rendo::Ref<userNotificationsDelegate>& delegate) {
    const std::int64_t key = map().reverseLookup(delegate);
    if (key == 0)
        return;
    id instance = objc::toId(key);
    id center = defaultUserNotificationCenter();
    if (objc::send<id>(center, "delegate"_sel) == instance)
        objc::send<void>(center, "setDelegate:"_sel, nil);
    objc::send<void>(instance, "release"_sel);
    forwardingMap->unregister(key);
}

id defaultUserNotificationCenter() {
    return objc::send<id>(NSClassFromString("NSUserNotificationCenter"), "defaultUserNotificationCenter"_sel);
}

BOOL shouldPresentNotification(id self, SEL, id, id notification) {
    if (auto delegate = delegateFor(self))
        return delegate->UserNotification_shouldPresent(rendo::New<bridge::userNotification>(notification));
    logFailure("userNotifications.shouldPresentNotification failed to forward: ", self);
    return NO;
}

void didActivateNotification(id self, SEL, id, id notification) {
    auto delegate = delegateFor(self);
    if (!delegate) {
        logFailure("userNotifications.didActivateNotification failed to forward: ", self);
        return;
    }
    delegate->UserNotification_didActivateNotification(rendo::New<bridge::userNotification>(notification));
}

} // namespace userNotifications
