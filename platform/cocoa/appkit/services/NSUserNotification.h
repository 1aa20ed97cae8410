#pragma once

// NSUserNotification and NSUserNotificationAction are runtime classes (NSUserNotification.cpp);
// this is what the notification centre reads and records in a notification.

#include "platform/cocoa/foundation/Retained.h"

#include <QString>

namespace cocoa::services {

enum NSUserNotificationActivationType : NSInteger {
    NSUserNotificationActivationTypeNone = 0,
    NSUserNotificationActivationTypeContentsClicked = 1,
    NSUserNotificationActivationTypeActionButtonClicked = 2,
    NSUserNotificationActivationTypeReplied = 3,
    NSUserNotificationActivationTypeAdditionalActionClicked = 4,
};

struct UserNotificationState {
    Retained title, subtitle, informativeText, contentImage, identifier;
    bool hasActionButton { true };
    Retained actionButtonTitle, otherButtonTitle, soundName, userInfo;
    Retained deliveryDate, deliveryTimeZone, actualDeliveryDate;
    Retained additionalActions, additionalActivationAction;
    bool hasReplyButton { false };
    Retained responsePlaceholder, response;
    // Set by the centre.
    bool presented { false };
    NSInteger activationType { NSUserNotificationActivationTypeNone };
    // The notification service's number for it; 0 until the service answered.
    unsigned serverId { 0 };
    // Removed before the service answered: close it as soon as it does.
    bool closeWhenShown { false };
};

UserNotificationState& notificationState(id notification);

// The texts a notification shows, with AppKit's defaults for the button titles.
QString notificationText(id notification, const char* property);

} // namespace cocoa::services
