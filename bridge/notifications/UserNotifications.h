#pragma once

// Posting to the system's Notification Centre and hearing back from it. A run-time class,
// "VqNoteCenterDeleagte", is made by the first registerDelegate; each registration makes one instance,
// sets it as the default centre's delegate and records it in forwardingMap against a weak reference
// of the framework delegate, to which the instance forwards the centre's two callbacks.
//
// The centre has a single delegate and does not retain it: the instance made last gets every callback,
// and unregistering the current one clears the centre's delegate before the instance is released, so
// the centre never calls a released instance.
//
// Main thread only; no locks.

#include "bridge/notifications/UserNotification.h"
#include "bridge/registry/NSObjectToRendoMap.h"

namespace bridge {

class userNotificationsDelegate : public virtual rendo::Object {
public:
    // True makes the centre show the notification even while the application is frontmost.
    virtual bool UserNotification_shouldPresent(const rendo::Ref<userNotification>& notification) = 0;
    virtual void
    UserNotification_didActivateNotification(const rendo::Ref<userNotification>& notification) = 0;
};

} // namespace bridge

namespace userNotifications {

using userNotificationsDelegate = bridge::userNotificationsDelegate;

// Nil until the first registerDelegate, which also makes forwardingMap; both live for the process.
extern Class maDelegateClass;
extern rendo::Ref<bridge::NSObjectToRendoMap> forwardingMap;
// Nothing sets it; every operation here is for False.
extern bool useUNUserNotifications;

// Registering one delegate twice makes two instances; each unregisterDelegate removes one.
void registerDelegate(const rendo::Ref<userNotificationsDelegate>& delegate);
// Nothing happens for a delegate that has no instance; NilObjectException before any registration.
void unregisterDelegate(const rendo::Ref<userNotificationsDelegate>& delegate);
// The default centre, not retained.
id defaultUserNotificationCenter();

// The run-time class's methods. A callback whose delegate is gone writes a "failed to forward" line
// (and the first answers NO); an exception from the delegate propagates.
BOOL shouldPresentNotification(id self, SEL selector, id center, id notification);
void didActivateNotification(id self, SEL selector, id center, id notification);

} // namespace userNotifications
