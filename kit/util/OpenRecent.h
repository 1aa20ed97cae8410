#pragma once

// The Open Recent submenu, mirroring the system's recent documents:
//
// | children                          | Name             | Tag        | in managedMenuItems |
// |-----------------------------------|------------------|------------|---------------------|
// | one entry per document, newest up | recentItem       | the path   | no                  |
// | a separator                       |                  |            | no                  |
// | Clear Menu                        | clearRecentItems |            | yes                 |
//
// The separator and Clear Menu always stay last. An entry shows the file's display name, its path as
// tool tip and its icon at 16 points; entries and Clear Menu carry the shared managed handlers. The
// Open Recent item itself is "OpenRecentMenu", registered, with the shared EnableMenu handler only.
// Main thread.

#include "platform/objc/ObjC.h"
#include "platform/rendo/menus/MenuItem.h"

namespace KIVO {

// Turns the item into the submenu, filled from the system's list in its order.
void makeOpenRecent(const rendo::Ref<rendo::MenuItem>& item);
// Puts an entry for the document's file at the top, in place of an entry of the same path (paths
// compare byte for byte, as Linux file names do), and notes the document with the system. Without a
// submenu it only notes the document.
void NSDocumentAddToRecentItems(id document);
// The item's tool tip.
void helpTag(const rendo::Ref<rendo::MenuItem>& item, const rendo::String& text);

} // namespace KIVO
