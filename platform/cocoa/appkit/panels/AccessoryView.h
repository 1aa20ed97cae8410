#pragma once

// A caller's view shown inside a panel's dialog (alert or file panel accessory views).

#include "platform/objc/Types.h"

class QDialog;

namespace cocoa::appkit {

// Puts the view's widget at the end of the dialog's layout. It returns to its former parent when the
// dialog goes, so the dialog never deletes a widget the view owns.
void embedAccessoryView(QDialog& dialog, id view);

} // namespace cocoa::appkit
