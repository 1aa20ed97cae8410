#pragma once

// The system's notifications in the application's notification centre: each registered name reaches
// the centre's listeners under its own name, with an OSObject of the NSNotification as the value and
// a Nil sender, after the kit observer's dispatch delay.

#include "kit/notifications/vqNotificationCenter.h"
#include "platform/objc/ObjC.h"

namespace vqNotificationCenter {

// Forwards the notification of that name posted on `center` (any sender). Always True.
bool registerForOSNotifications(const rendo::String& name, id center);

// The four the application forwards from start-up on: accessibility display options (the workspace's
// centre), thermal state, power state and locale (the default centre).
void registerSystemNotifications();

} // namespace vqNotificationCenter
