#pragma once

// The folders the application keeps things in: its bundle's resources, its own folder for
// application data, and the system's folder for autosaved documents. The first two are found once
// and kept for the process.

#include "platform/rendo/app/Application.h"
#include "platform/rendo/files/FolderItem.h"

namespace KIVO {

// The main bundle's resources folder; asked again while the bundle gives none.
rendo::Ref<rendo::FolderItem> folderResources(const rendo::Ref<rendo::Application>& application);
// The folder named by the bundle identifier in the user's application data, created when missing.
// A folder that cannot be created is still answered, after a log line with the error code; it stays
// the answer for the rest of the run.
rendo::Ref<rendo::FolderItem> folderAppSupport(const rendo::Ref<rendo::Application>& application);
// The system's folder for autosaved documents; Nil, with `reason` set, where the system has none.
rendo::Ref<rendo::FolderItem> folderAutoSave(const rendo::Ref<rendo::Application>& application,
                                             rendo::String& reason);

// Tests: forget the folders found.
void resetAppFoldersForTesting();

} // namespace KIVO
