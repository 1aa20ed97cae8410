#pragma once

// The question a document window asks when it closes with unsaved changes, prepared but not shown:
// the caller owns the dialog, shows it (as a sheet) and acts on the answer. The window's Title takes
// the place of the first "<fileName/>".
//
// | untitled | message                                      | explanation      | buttons                  |
// |----------|----------------------------------------------|------------------|--------------------------|
// | False    | Do you want to save the changes made to ...? | changes are lost | Save, Don't Save, Cancel |
// | True     | Do you wish to keep the document ...?        | save or delete   | Save, Delete, Cancel     |
//
// Texts are the kit's captions (Captions.h) in the user's language; title and icon stay the
// framework's defaults. NilObjectException for a Nil window. Main thread.

#include "platform/rendo/dialogs/MessageDialog.h"
#include "platform/rendo/ui/Window.h"

namespace KIVO {

rendo::Ref<rendo::MessageDialog> askToSaveChangesPrepareDialog(const rendo::Ref<rendo::Window>& window,
                                                               bool untitled);

} // namespace KIVO
