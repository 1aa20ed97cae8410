#pragma once

// What hosting a Qt widget in a view (NativeWidgets.h, hostWidget) shares with the event and focus
// code. Main thread only.
//
// Input of a hosted widget is held back from it: the widget's event filter sends it to the window
// as an NSEvent that carries a copy of the Qt event (HostedInput). A view's event method that does
// not take the event hands the copy to the widget (passToHostedWidget); while it does, the views'
// own widgets dispatch nothing, so input Qt propagates to the parents is not sent twice.
//
// Focus has one owner, the window's first responder, and two guards keep Qt's focus agreeing with
// it without either side answering the other's change: while makeFirstResponder: moves Qt's focus
// (MovingQtFocus) the hosted widgets' focus events are ignored, and while a hosted widget's focus
// event makes a first responder (isFollowingQtFocus) makeFirstResponder: leaves Qt's focus alone.

#include "platform/objc/Types.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace cocoa::appkit {

// The Qt input behind an NSEvent made from a hosted widget's input.
struct HostedInput {
    QPointer<QWidget> receiver;
    std::unique_ptr<QEvent> event;
    // Handed to the widget already: an event reaches it once.
    bool passed { false };
};

// The view's widget was just made: the widget it hosts is made in it (hostWidgetWhenMade).
void makeHostedWidget(id view);

// Whether a hosted widget is being handed input the window passed on.
bool isPassingHostedInput();

class MovingQtFocus {
public:
    MovingQtFocus();
    ~MovingQtFocus();
    MovingQtFocus(const MovingQtFocus&) = delete;
    MovingQtFocus& operator=(const MovingQtFocus&) = delete;
};

// Whether the window is following a focus change Qt made; then it does not move Qt's focus itself.
bool isFollowingQtFocus();

} // namespace cocoa::appkit
