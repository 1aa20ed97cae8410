#pragma once

// NSFileManager is a runtime class (NSFileManager.cpp); these are the numbers its messages take.
//
// The user's folders are answered at their Linux places:
//
//   NSApplicationSupportDirectory   $XDG_DATA_HOME (~/.local/share)
//   NSCachesDirectory               $XDG_CACHE_HOME (~/.cache)
//   NSLibraryDirectory              $XDG_STATE_HOME (~/.local/state), which always holds "Logs"
//   NSAutosavedInformationDirectory $XDG_STATE_HOME/Autosave Information
//   NSTrashDirectory                $XDG_DATA_HOME/Trash/files
//   NSDesktopDirectory … NSPicturesDirectory, NSSharedPublicDirectory
//                                   the XDG user directories (user-dirs.dirs)
//   NSUserDirectory                 the folder holding the home folders
//   NSItemReplacementDirectory      a private folder (mode 0700) made exclusively next to the item it
//                                   will replace, so a rename(2) moves the new item over it
//
// Only the user's domain has folders here; the other domains answer none.

#include "platform/objc/Types.h"

enum NSSearchPathDirectory : NSUInteger {
    NSLibraryDirectory = 5,
    NSUserDirectory = 7,
    NSDocumentDirectory = 9,
    NSAutosavedInformationDirectory = 11,
    NSDesktopDirectory = 12,
    NSCachesDirectory = 13,
    NSApplicationSupportDirectory = 14,
    NSDownloadsDirectory = 15,
    NSMoviesDirectory = 17,
    NSMusicDirectory = 18,
    NSPicturesDirectory = 19,
    NSSharedPublicDirectory = 21,
    NSItemReplacementDirectory = 99,
    NSTrashDirectory = 102,
};

enum NSSearchPathDomainMask : NSUInteger {
    NSUserDomainMask = 1,
    NSLocalDomainMask = 2,
    NSNetworkDomainMask = 4,
    NSSystemDomainMask = 8,
    NSAllDomainsMask = 0x0ffff,
};

enum NSFileManagerItemReplacementOptions : NSUInteger {
    NSFileManagerItemReplacementUsingNewMetadataOnly = 1,
    NSFileManagerItemReplacementWithoutDeletingBackupItem = 2,
};
