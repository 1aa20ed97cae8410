#pragma once

// CoreServices as the stand-in provides it: uniform type identifiers (coreservices/UTType.h), the
// UTType class, and file metadata items (coreservices/MDItem.h).

#include "platform/cocoa/coreservices/MDItem.h"
#include "platform/cocoa/coreservices/UTType.h"
