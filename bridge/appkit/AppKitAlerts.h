#pragma once

// A framework MessageDialog as an AppKit alert shown as a sheet, and the alert's response mapped
// back to the dialog's buttons.

#include "bridge/core/AppKitTypes.h"
#include "platform/objc/ObjC.h"
#include "platform/rendo/dialogs/MessageDialog.h"
#include "platform/rendo/ui/Window.h"

namespace AppKit {

// An autoreleased NSAlert with the dialog's texts, its three buttons (action, cancel, alternate, in
// that order, hidden ones too, so the responses are always 1000, 1001 and 1002) and a style from
// its icon: caution gives critical, note informational, any other AppKit's default.
// NilObjectException for a Nil dialog.
id NSAlert_fromMessageDialog(const rendo::Ref<rendo::MessageDialog>& dialog);

// Shows the alert as a sheet of the window and returns at once; the handler receives the response
// once the sheet ends. AppKit keeps the handler alive until then. NilObjectException for a Nil
// window or handler.
void NSAlert_beginSheetModalForWindow(id alert, const rendo::Ref<rendo::Window>& window,
                                      const NSAlert_completionHandler& handler);

// The dialog's button that the response stands for; Nil for any response but 1000, 1001 and 1002.
rendo::Ref<rendo::MessageDialogButton>
buttonForNSModalResponse(const rendo::Ref<rendo::MessageDialog>& dialog, NSModalResponse response);

} // namespace AppKit
