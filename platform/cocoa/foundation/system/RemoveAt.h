#pragma once

// Removing what a save made or replaced below the folder descriptor that was checked: nothing is
// found again by path or followed through a symbolic link, so a folder swapped for a link meanwhile
// costs nothing of what the link leads to.

#include <string>
#include <vector>

namespace cocoa {

// The names in the open folder `folder`, without "." and "..".
std::vector<std::string> namesIn(int folder);
// Removes everything in the open folder `folder`, each folder in it with what it holds. Whether all
// of it went.
bool removeContentsAt(int folder);
// Removes the entry `name` of the open folder `parent`: a folder (opened without following a link)
// with what it holds, anything else (a link, a file) as the entry alone. Whether it went.
bool removeEntryAt(int parent, const std::string& name);

} // namespace cocoa
