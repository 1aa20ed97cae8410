#pragma once

// The kit's one way of telling the user that something failed, the sentence for a failed file
// operation, and revealing a file in the file manager. Main thread.

#include "platform/rendo/core/Exceptions.h"
#include "platform/rendo/core/MemoryBlock.h"
#include "platform/rendo/files/FolderItem.h"

namespace KIVO {

// Logs `location: message. explanation`, then shows a modal caution dialog titled with the
// application's name. The explanation shown is followed by the location and the application's and
// system's versions. With an existing file the action button reads `Show "<name>"`, a cancel button is
// shown, and the action button reveals the file; otherwise the one button reads "Darn It". `location`
// names the class or module and the method, joined by a point.
void msgBoxError(const rendo::String& message, const rendo::String& explanation,
                 const rendo::String& location, const rendo::Ref<rendo::FolderItem>& file);

// Reveals and selects the item in the file manager; a missing item reveals its parent folder. A Nil
// item is reported with msgBoxError.
void showInFinder(const rendo::Ref<rendo::FolderItem>& item);

// The explanation to show for a failed file operation: the exception's message, or a text chosen by
// its error number, with the application's name put in and " errorCode: <number>" appended. Error
// numbers 1 and 13 (not permitted, permission denied) explain the file's permissions; others read
// as the C library's text. Nothing here touches the file.
rendo::String IOExceptionMessageMake(const rendo::IOException& exception,
                                     const rendo::Ref<rendo::FolderItem>& file);

// Sets the extended attribute `name` of the item at `path` (not following a final symbolic link),
// replacing it when it exists; True when written. errno keeps what the write left there.
// NilObjectException for a Nil value.
bool xattrSet(const rendo::String& path, const rendo::String& name,
              const rendo::Ref<rendo::MemoryBlock>& value);

} // namespace KIVO
