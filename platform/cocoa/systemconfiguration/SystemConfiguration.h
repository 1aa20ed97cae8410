#pragma once

// SystemConfiguration's dynamic store, as far as the computer's name. The name is the one the desktop
// shows: systemd-hostnamed's PrettyHostname on the system bus, else the host name. The function is
// also exported by name (FrameworkFunctions.h), for code that looks it up at run time.

#include "platform/cocoa/corefoundation/CFBase.h"

#include <cstdint>
#include <string>

using SCDynamicStoreRef = id;
using CFStringEncoding = std::uint32_t;

inline constexpr CFStringEncoding kCFStringEncodingUTF8 = 0x08000100;

// The computer's name, owned by the caller; NULL when it has none. The store is not needed (NULL
// asks the system's); *nameEncoding, when given, is UTF-8.
CFStringRef SCDynamicStoreCopyComputerName(SCDynamicStoreRef store, CFStringEncoding* nameEncoding);

namespace cocoa {

// The D-Bus connection, by the name it was opened with, that stands for the system bus; an empty
// name returns to the machine's system bus. Tests point it at a private bus.
void setSystemBusForTesting(const std::string& connectionName);

} // namespace cocoa
