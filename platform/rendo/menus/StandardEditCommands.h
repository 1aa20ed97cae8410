#pragma once

// The framework's standard editing commands: the Edit menu items named EditUndo, EditRedo, EditCut,
// EditCopy, EditPaste, EditClear and EditSelectAll act on the text field that has the focus when
// nothing else answers them, and are enabled (AutoEnabled) when that field can do it: Cut, Copy and
// Delete need a selection, Undo and Redo something to undo or redo, and a read-only field takes no
// Cut, Paste, Delete, Undo or Redo.

#include "platform/rendo/core/String.h"

namespace rendo::StandardEditCommands {

bool canPerform(const String& itemName);
// Answers whether the command was carried out.
bool perform(const String& itemName);

} // namespace rendo::StandardEditCommands
