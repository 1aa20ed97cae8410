#pragma once

// Hands Qt's input on a view's or a window's widget to the application as NSEvents. Everything but
// pointer crossings goes to [NSApp sendEvent:], which passes it to the window's sendEvent: to reach
// the view under the pointer or the first responder; entering and leaving go straight to the
// widget's view. Exceptions of the receivers go to the exception reporter, never into Qt.

#include "platform/objc/Types.h"

class QEvent;
class QWidget;

namespace cocoa::appkit {

// Whether `event` was input that was dispatched. `view` is nil for a window's own widget.
bool dispatchInput(QWidget& receiver, QEvent& event, id view);

// Sends `event` to the application with sendEvent:.
void sendToApplication(id event);

} // namespace cocoa::appkit
