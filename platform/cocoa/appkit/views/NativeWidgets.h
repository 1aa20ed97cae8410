#pragma once

// The Qt widgets behind AppKit's views and windows: for the framework's windows and controls,
// which hand them to dialogs and drags, and for tests that send input through Qt.

#include "platform/objc/Types.h"

#include <functional>

class QWidget;

namespace cocoa {

// The view's widget, made when missing. NSInvalidArgumentException for an object that is no view.
QWidget* widgetOfView(id view);
// The widget the view draws in: its own, or that of the ancestor that draws it
// (views/AncestorDrawing.h); made when missing. NSInvalidArgumentException for no view.
QWidget* drawingWidgetOfView(id view);
// The view, freshly made, may go without a widget of its own, drawn by its nearest ancestor with one
// while neither it, its siblings nor the views under them need one (a canvas that only draws
// itself). NSInvalidArgumentException for an object that is no view.
void drawWithoutOwnWidget(id view);
// The window's top-level widget. NSInvalidArgumentException for an object that is no window.
QWidget* widgetOfWindow(id window);

// Puts `widget`, a Qt widget that does the view's work (a standard control, a text editor), into the
// view's widget, filling it. Its input goes through the window first, as every view's does: presses,
// releases, moves, wheel turns and keys become NSEvents for [NSApp sendEvent:], and the widget gets
// a Qt event only when a view's event method does not take it (passToHostedWidget). Its focus is the
// view's: it is the focus proxy of the view's widget, and Qt moving the focus into or out of it sends
// makeFirstResponder: to the window.
void hostWidget(id view, QWidget* widget);
// As hostWidget, for a widget made only when the view's widget is (when the view comes into sight or
// code asks for its widget), at once when it exists; again if Qt deleted the view's widget. `make`
// answers the widget with the state its maker keeps until then; an empty `make` ends that.
void hostWidgetWhenMade(id view, std::function<QWidget*()> make);
// The widget the view hosts (hostWidget, hostWidgetWhenMade); nullptr while it is not made, and once
// Qt deleted it. NSInvalidArgumentException for an object that is no view.
QWidget* hostedWidgetOfView(id view);
// Views of `cls` and its subclasses host a widget their maker supplies (a framework's control), so
// AppKit's controls among them make none of their own.
void setHostsOwnWidget(Class cls);
// From a view's event method: hands the Qt input behind `event` to the widget the view hosts, when
// it came from there. Answers whether the widget accepted it; otherwise the event goes on along the
// responder chain.
bool passToHostedWidget(id view, id event);
// The view draws into a transparent image of its own, which then goes over what lies beneath, as a
// layer-backed view's drawing does: a clearing blend mode cuts through to the views behind it (a
// transparent canvas) instead of leaving a hole in the window.
void setDrawsInOwnImage(id view, bool ownImage);

// While `awaiting`, a layout pass is about to place the views whose widgets live in `view`'s (a flow
// that adds its items at the origin and places them all at once): those with no widget get none, so
// they are neither stacked nor painted where they wait. Ending it gives the views the pass left in
// sight their widgets when the widgets are next placed.
void setSubviewsAwaitLayout(id view, bool awaiting);

// The NSWindow whose top-level widget is `widget`; nil for any other widget.
id windowOfWidget(const QWidget* widget);
// Puts `dialog`, a Qt dialog about to be shown modal to the window `parent`, where the window's sheets
// hang: centred under the rectangle its delegate gives for `sheet` (window:willPositionSheet:
// usingRect:, which may be nil), its top on that rectangle. Only where the window system lets a
// program place its windows; on Wayland the compositor places the dialog.
void placeAsSheet(QWidget& dialog, id parent, id sheet);

// A widget the window shows across its width under the title bar (a menu bar). It counts as chrome:
// the content rectangle is below it. nullptr removes it; the window does not own it.
void setWindowAccessory(id window, QWidget* accessory);

} // namespace cocoa
