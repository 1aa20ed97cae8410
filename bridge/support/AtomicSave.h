#pragma once

// Saving a file atomically: the finished file is written into a temporary folder on the destination's
// volume and then swapped into place by the file manager, so a reader never sees a half-written file
// and a failed save leaves the old one whole. A reason is written only on failure.

#include "platform/rendo/files/FolderItem.h"

namespace KIVO {

// A temporary folder from which `destination` (Nil: a file on the Desktop's volume) can be replaced,
// made when `create`; Nil with the reason "Destination: …" or "Temp: …".
rendo::Ref<rendo::FolderItem> atomicSaveLocation(const rendo::Ref<rendo::FolderItem>& destination,
                                                 bool create, rendo::String& reason);

// Puts `replacement` in the place of `destination`. On failure the replacement is removed, the
// destination keeps its old contents, and the reason is the system's. Either way the replacement's
// folder is deleted when asked and left empty (never ask for a shared folder).
bool atomicSaveReplace(const rendo::Ref<rendo::FolderItem>& destination,
                       const rendo::Ref<rendo::FolderItem>& replacement, rendo::String& reason,
                       bool removeTemporaryFolder);

// Deletes a temporary folder made by atomicSaveLocation once nothing is left in it, so that no
// failed or finished save leaves one behind. Nil or a folder still holding something is left alone.
void removeAtomicSaveFolder(const rendo::Ref<rendo::FolderItem>& temporaryFolder);

} // namespace KIVO
