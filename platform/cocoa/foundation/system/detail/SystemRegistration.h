#pragma once

// Each family of Foundation's system classes registers in one function; SystemClasses.cpp calls them
// in order.

namespace cocoa::detail {

void registerAvailabilityChecks();
void registerPropertyListSerialization();
void registerPropertyListCollections();
void registerProcessInfo();
void registerURLClass();
void registerFileManager();
void registerNotificationClass();
void registerNotificationCenter();
void registerLocaleClass();
void registerBundleClass();
void registerUserDefaults();
void registerByteCountFormatter();
void registerUUIDClass();
void registerKeyedArchiver();
void registerKeyedUnarchiver();
void registerAppleEventDescriptor();
void registerAppleScript();

} // namespace cocoa::detail
