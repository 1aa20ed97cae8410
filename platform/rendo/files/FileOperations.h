#pragma once

// Whole-item operations of FolderItem: listing, recursive removal, copying and moving. Internal to
// platform/rendo/files. Paths are absolute and normal (FilePaths.h); every failure raises IOException
// naming the path. None of them follows a symbolic link: a link is listed, copied, moved and removed
// as itself.

#include "platform/cocoa/foundation/system/AtomicFile.h"

#include <string>
#include <vector>

namespace rendo::detail {

// The names in a folder, without "." and "..", sorted by their bytes so that listings are stable.
std::vector<std::string> folderEntries(const std::string& path);

// Removes the item, a folder with everything inside it.
void removeTree(const std::string& path);

// Copies the item to `to`, which must not exist: a file with its mode and times, a folder with
// everything inside it. The copy is made under a hidden name beside `to` and renamed into place
// when complete, so a failed copy leaves nothing at `to`.
void copyTree(const std::string& from, const std::string& to);

// Moves the item to `to`, which must not exist; across file systems by copying, then removing.
void moveItem(const std::string& from, const std::string& to);

// rename(2) that refuses to replace an existing `to` (EEXIST). Answers 0, or -1 with errno set.
using cocoa::renameWithoutReplacing;

} // namespace rendo::detail
