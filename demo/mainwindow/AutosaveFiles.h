#pragma once

// Where the main window keeps the changes of a document it could not save in place: files named
// "<Title> (n)<extension>" inside the system's autosave folder. Names come from window titles and
// paths from restoration records, which anyone can write, so both are held to that folder: a title's
// "/" never leads to another folder, and a recorded path is taken only for a file in the folder.

#include "platform/rendo/files/FolderItem.h"

#include <cstdint>

namespace demo {

// The title as a file name: each "/" (which would name another folder) and each NUL (which ends a
// path) becomes "-".
rendo::String fileNameFromTitle(const rendo::String& title);

// "<title> (n)<extension>", the title made a file name first.
rendo::String autosaveFileName(const rendo::String& title, std::int64_t n, const rendo::String& extension);

// The first autosave file of the title, n = 1, 2, 3, ..., that does not exist in the folder, aliases
// resolved; a name whose alias leads out of the folder counts as taken. The file is not created.
rendo::Ref<rendo::FolderItem> firstFreeAutosaveFile(const rendo::Ref<rendo::FolderItem>& folder,
                                                    const rendo::String& title,
                                                    const rendo::String& extension);

// The file a restored record names by native path, when it may serve as the autosave file: once every
// link is resolved it lies directly in `folder` (itself resolved) and, when it exists, it is a regular
// file. That resolved file, or Nil.
rendo::Ref<rendo::FolderItem> adoptableAutosaveFile(const rendo::String& nativePath,
                                                    const rendo::Ref<rendo::FolderItem>& folder);

} // namespace demo
