#pragma once

// Hands Qt's input on a view's or a window's widget to the application as NSEvents. Everything but
// pointer crossings goes to [NSApp sendEvent:], which passes it to the window's sendEvent: to reach
// the view under the pointer or the first responder; entering and leaving go straight to the
// widget's view. Exceptions of the receivers go to the exception reporter, never into Qt.

#include "platform/objc/Types.h"

#include <memory>

class QEvent;
class QWidget;

namespace cocoa::appkit {

struct HostedInput;

// Whether `event` was input that was dispatched. `view` is nil for a window's own widget. The
// events made from a hosted widget's input carry `hosted` (views/HostedWidget.h).
bool dispatchInput(QWidget& receiver, QEvent& event, id view, std::shared_ptr<HostedInput> hosted = nullptr);

// Sends `event` to the application with sendEvent:.
void sendToApplication(id event);
// Tells `view` the pointer entered it (or left it), from Qt's news on `receiver`, the widget that
// draws the view.
void sendPointerCrossing(QWidget& receiver, bool entered, id view);

// The next press begins a series of clicks of its own, whenever and wherever the last press came,
// as the first press of a new process does.
void startClickSeriesForTesting();

} // namespace cocoa::appkit
