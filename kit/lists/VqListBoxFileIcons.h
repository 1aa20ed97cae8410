#pragma once

// VqListBoxFileIcons: the workspace's icon of a file as a picture for a list row, with a 1x and a
// 2x bitmap, from a cache that lives as long as the process. Applications, launchers and other
// bundles are asked for by path ("<size>:<path>"), every other file by its type ("<size>:<UTI>"),
// so a list of many files of few types asks the workspace once per type and size. An alias
// (a symbolic link) is typed by its target when that exists, and gets the alias badge drawn over
// its icon; the badged picture is made at each call and never cached, the plain icon is.
//
// Main thread only: the cache has no lock.

#include "platform/rendo/files/FolderItem.h"
#include "platform/rendo/graphics/Picture.h"

#include <cstdint>
#include <vector>

namespace VqListBoxFileIcons {

// A picture of size × size points. The same picture object for every call with the same key (do
// not draw into it). NilObjectException for Nil.
rendo::Ref<rendo::Picture> iconForFile(const rendo::Ref<rendo::FolderItem>& file, std::int64_t size);

// The cache's keys, in order; forgetting empties it.
std::vector<rendo::String> cacheKeysForTesting();
void forgetCacheForTesting();

} // namespace VqListBoxFileIcons
