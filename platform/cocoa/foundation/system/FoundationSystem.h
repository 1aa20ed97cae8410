#pragma once

// Foundation's system classes (bundles, user defaults, files, URLs, notifications, process
// information, property lists, locales, formatters, archives, AppleScript) are runtime classes
// reached by message sends; these headers hold the structures, constants and C++ hooks that go
// with them.

#include "platform/cocoa/foundation/system/Availability.h"
#include "platform/cocoa/foundation/system/NSAppleEventDescriptor.h"
#include "platform/cocoa/foundation/system/NSBundle.h"
#include "platform/cocoa/foundation/system/NSFileManager.h"
#include "platform/cocoa/foundation/system/NSKeyedArchiver.h"
#include "platform/cocoa/foundation/system/NSPathUtilities.h"
#include "platform/cocoa/foundation/system/NSProcessInfo.h"
#include "platform/cocoa/foundation/system/NSPropertyListSerialization.h"
#include "platform/cocoa/foundation/system/NSUserDefaults.h"
