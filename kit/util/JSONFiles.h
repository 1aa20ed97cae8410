#pragma once

// JSON files written atomically and read back, each failure with a reason for the user. The reason
// is written only on failure, except that a save that falls back to the process's temporary folder
// keeps the reason the failed look-up for a folder on the destination's volume wrote.

#include "platform/rendo/core/JSONItem.h"
#include "platform/rendo/files/FolderItem.h"

namespace KIVO {

// Writes the item's text (compact: one line; else the framework's indented form, which the item keeps
// from now on) into a temporary folder on the destination's volume, else the process's temporary
// folder, and swaps it into the destination's place. False with the reason on failure, the old file
// untouched. NilObjectException for a Nil item or destination.
bool writeToFile(const rendo::Ref<rendo::JSONItem>& json, const rendo::Ref<rendo::FolderItem>& destination,
                 rendo::String& reason, bool compact);

// The JSON item the file holds; Nil with the reason for a Nil, missing or unreadable file, a folder,
// anything else that is no regular file once links are followed (a device, a pipe), a file over
// 16 MB, or text that is not JSON.
rendo::Ref<rendo::JSONItem> OpenAsJSONItem(const rendo::Ref<rendo::FolderItem>& file, rendo::String& reason);

} // namespace KIVO
