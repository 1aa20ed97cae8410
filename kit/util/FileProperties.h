#pragma once

// What the file system says about one item, asked through its file URL: where an alias or link
// leads, whether it is executable, its size, whether it is a volume's root, and its tags. A Nil
// item (or tag list) raises NilObjectException.

#include "platform/rendo/files/FolderItem.h"

#include <cstdint>
#include <vector>

namespace KIVO {

// The path a symbolic link leads to with every link resolved, the item's own path for an ordinary
// item, "" for a missing one.
rendo::String resolvedAliasPath(const rendo::Ref<rendo::FolderItem>& item);
// A new item of the same path with aliases followed.
rendo::Ref<rendo::FolderItem> resolvedAlias(const rendo::Ref<rendo::FolderItem>& item);
bool isExecutable(const rendo::Ref<rendo::FolderItem>& item);
// The first size above zero of: the total file size, the file size, the metadata's logical size
// (which a folder has); 0 when none knows. A failed lookup writes a log line naming the item.
std::uint64_t totalFileSize(const rendo::Ref<rendo::FolderItem>& item);
// Whether the item is the root folder of its volume.
bool isVolume(const rendo::Ref<rendo::FolderItem>& item);
// Whether the item itself (not what an alias leads to) is a regular file: not a folder, link, pipe,
// socket or device.
bool isRegularFile(const rendo::Ref<rendo::FolderItem>& item);
// Replaces the item's tags (none removes them all). False, with the system's reason, when the file
// system refuses.
bool tagsSet(const rendo::Ref<rendo::FolderItem>& item, const std::vector<rendo::String>& tags,
             rendo::String& reason);

} // namespace KIVO
