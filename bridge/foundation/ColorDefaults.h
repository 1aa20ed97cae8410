#pragma once

// Colours kept in user defaults as archived data. Failures are shown with KIVO.msgBoxError; nothing
// is stored when storing fails, and 0 is answered when reading fails.

#include "platform/objc/ObjC.h"
#include "platform/rendo/core/String.h"

namespace Foundation {

// Archives the colour (keyed archiver where the platform has one, else the legacy archiver) and
// stores the data under the key. Does not synchronise.
void NSUserDefaultsSetColorForKey(id defaults, id color, const rendo::String& key);

// The colour stored under the key, or nil. Nothing stored: nil without a dialog.
id NSUserDefaultsColorForKey(id defaults, const rendo::String& key);

} // namespace Foundation
