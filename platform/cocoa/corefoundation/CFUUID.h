#pragma once

// CFUUID is an NSUUID here: CFUUIDCreate makes a random (version 4) one.

#include "platform/cocoa/corefoundation/CFBase.h"

using CFUUIDRef = id;

// Owned by the caller.
CFUUIDRef CFUUIDCreate(CFAllocatorRef allocator);
// "E621E1F8-C36C-495A-93FC-0C247A3E6E5F", owned by the caller; NULL for a NULL UUID.
CFStringRef CFUUIDCreateString(CFAllocatorRef allocator, CFUUIDRef uuid);
