#pragma once

// The user's standard folders, at their Linux places (the freedesktop base and user directories).
// Each call reads the environment afresh, so a changed $HOME or $XDG_… takes effect at once; a
// variable that is empty or not an absolute path counts as unset, as the base-directory rules say.
//
//   ApplicationData   $XDG_DATA_HOME      ~/.local/share    created (mode 0700) when missing
//   Preferences       $XDG_CONFIG_HOME    ~/.config         created
//   Caches            $XDG_CACHE_HOME     ~/.cache          created
//   UserLibrary       $XDG_STATE_HOME     ~/.local/state    created, with "Logs" inside
//   Trash             $XDG_DATA_HOME/Trash/files            created, with its "info" sibling
//   UserHome          $HOME (else the account's home folder)
//   Desktop … Pictures  the user directories of $XDG_CONFIG_HOME/user-dirs.dirs, else ~/Desktop,
//                     ~/Documents, ~/Downloads, ~/Music, ~/Videos (Movies) and ~/Pictures; these
//                     are the user's own and are never created
//   Temporary         a private folder (mode 0700) made exclusively under $TMPDIR, else /tmp, once
//                     per process, and removed with everything in it when the process exits
//
// A folder that cannot be created is still answered (its Exists is False) after one line on the
// error output naming it.

#include "platform/rendo/files/FolderItem.h"

namespace rendo::SpecialFolder {

Ref<FolderItem> ApplicationData();
Ref<FolderItem> Preferences();
Ref<FolderItem> Caches();
Ref<FolderItem> UserLibrary();
Ref<FolderItem> Trash();
Ref<FolderItem> UserHome();
Ref<FolderItem> Desktop();
Ref<FolderItem> Documents();
Ref<FolderItem> Downloads();
Ref<FolderItem> Music();
Ref<FolderItem> Movies();
Ref<FolderItem> Pictures();
// IOException when no temporary folder can be made at all.
Ref<FolderItem> Temporary();

} // namespace rendo::SpecialFolder
