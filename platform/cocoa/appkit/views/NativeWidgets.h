#pragma once

// The Qt widgets behind AppKit's views and windows: for the framework's windows and controls,
// which hand them to dialogs and drags, and for tests that send input through Qt.

#include "platform/objc/Types.h"

class QWidget;

namespace cocoa {

// The view's widget, made when missing. NSInvalidArgumentException for an object that is no view.
QWidget* widgetOfView(id view);
// The window's top-level widget. NSInvalidArgumentException for an object that is no window.
QWidget* widgetOfWindow(id window);

// A widget the window shows across its width under the title bar (a menu bar). It counts as chrome:
// the content rectangle is below it. nullptr removes it; the window does not own it.
void setWindowAccessory(id window, QWidget* accessory);

} // namespace cocoa
