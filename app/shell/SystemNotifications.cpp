#include "app/shell/SystemNotifications.h"

#include "bridge/core/AppKitShared.h"
#include "bridge/core/FoundationClasses.h"
#include "bridge/core/FoundationText.h"
#include "bridge/wrappers/OSObject.h"
#include "kit/util/NotificationObserver.h"

namespace vqNotificationCenter {

namespace {

void handleOSNotification(rendo::String name, id notification) {
    send(name, rendo::Variant(rendo::New<bridge::OSObject>(notification)), nullptr);
}

} // namespace

bool registerForOSNotifications(const rendo::String& name, id center) {
    KIVO::NSNotificationCenterAddObserver(
        center, name, KIVO::NSNotificationCenterReceivedMessage(&handleOSNotification), nil);
    return true;
}

void registerSystemNotifications() {
    registerForOSNotifications("NSWorkspaceAccessibilityDisplayOptionsDidChangeNotification",
                               objc::send<id>(AppKit::NSWorkspaceSharedWorkspace, "notificationCenter"_sel));
    registerForOSNotifications("NSProcessInfoThermalStateDidChangeNotification",
                               Foundation::NSNotificationCenterDefaultCenter());
    registerForOSNotifications("NSProcessInfoPowerStateDidChangeNotification",
                               Foundation::NSNotificationCenterDefaultCenter());
    registerForOSNotifications("NSCurrentLocaleDidChangeNotification",
                               Foundation::NSNotificationCenterDefaultCenter());
}

} // namespace vqNotificationCenter
