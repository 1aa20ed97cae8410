#pragma once

// Where the widgets of views taken out of a window wait. Making a widget a top-level costs Qt a
// walk over every widget of its old window (it splits the window's focus chain), so taking
// thousands of views out of a big window one by one would be quadratic. Instead a widget leaving a
// window waits, hidden, in a holder inside that same window: taking it out costs no walk, and
// neither does putting it back anywhere in that window. Main thread only.

class QWidget;

namespace cocoa::appkit {

// Takes the widget out of its parent, into its window's holder (a widget of no window becomes a
// top-level); a widget without a parent, or already waiting, stays as it is.
void detachWidget(QWidget* widget);
// The window's widget is about to go: the widgets waiting in its holder live on, out of it.
void releaseDetachedWidgets(QWidget* windowWidget);

} // namespace cocoa::appkit
