#pragma once

// What hosting a Qt widget in a view (NativeWidgets.h, hostWidget) shares with the event and focus
// code. Main thread only.
//
// Input of a hosted widget is held back from it: one adapter per hosted widget sends it to the
// window as an NSEvent that carries a copy of the Qt event (HostedInput). A view's event method that
// does not take the event hands the copy back through the adapter to the widget Qt delivered it to
// (passToHostedWidget); what the hosted widgets leave untaken stops at the view's widget, so nothing
// is dispatched twice.
//
// Focus has one owner, the window's first responder. makeFirstResponder: moves Qt's focus to the
// view's widget unless it lies there already (holdsQtFocus); Qt moving its focus into or out of a
// hosted widget on its own asks makeFirstResponder:, which answers a move it made itself at once.

#include "platform/objc/Types.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace cocoa::appkit {

class HostedInputAdapter;

// The Qt input behind an NSEvent made from a hosted widget's input.
struct HostedInput {
    QPointer<QWidget> receiver;
    QPointer<HostedInputAdapter> adapter;
    std::unique_ptr<QEvent> event;
    // Handed to the widget already: an event reaches it once.
    bool passed { false };
};

// The view's widget was just made: the widget it hosts is made in it (hostWidgetWhenMade).
void makeHostedWidget(id view);

// Whether Qt's focus lies in `responder` already: in the view's widget or a widget it hosts, or for
// the window itself (`widget` its widget) in no view of that window.
bool holdsQtFocus(id responder, QWidget& widget);

// While one lives, Qt's focus leaving a widget leaves the first responder alone: Qt takes its focus
// from a widget it gives another parent, and the view, still the first responder, gives it back once
// its widget is placed (ViewTree.cpp).
class WidgetMove {
public:
    WidgetMove();
    ~WidgetMove();
    WidgetMove(const WidgetMove&) = delete;
    WidgetMove& operator=(const WidgetMove&) = delete;
};

// Qt asks the widgets from a hosted widget up to the view's widget whether Tab moves the focus,
// before the hosted widget sees the key (a widget that takes Tab itself, as a text editor allowing
// tabs, answers no first). While the key is handed to the view's hosted widget, the view answers yes
// and leaves the key untaken, so it goes on along the responder chain to the window's key view loop;
// a pop-up button would otherwise take Tab as a letter to search its rows for, and keep the focus.
bool leavesTabToWindow(id view);

} // namespace cocoa::appkit
