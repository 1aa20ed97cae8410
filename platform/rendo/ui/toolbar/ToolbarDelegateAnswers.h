#pragma once

// What RDOToolbarDelegate answers an NSToolbar about the framework Toolbar that owns it: nothing
// for a toolbar no framework Toolbar owns.

#include "platform/objc/Types.h"

namespace rendo::native {

// The identifiers of the toolbar's buttons, in order (an NSArray).
id toolbarItemIdentifiers(id toolbar);
// The NSToolbarItem of the button of that identifier; nil for none.
id toolbarItemForIdentifier(id toolbar, id identifier);
// The identifiers of its toggle buttons.
id toolbarSelectableIdentifiers(id toolbar);

} // namespace rendo::native
