#pragma once

// AppKit's notifications: the NSNotification a delegate method receives, and posting it to the
// default notification centre for observers.

#include "platform/objc/Types.h"

namespace cocoa::appkit {

// A new autoreleased NSNotification.
id makeNotification(const char* name, id object, id userInfo = nil);
// Posts to [NSNotificationCenter defaultCenter], when Foundation has one.
void postNotification(id notification);

} // namespace cocoa::appkit
