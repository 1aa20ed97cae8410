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
// Holds the widget of a view out of sight in the holder of `host`'s window, so the host's widget keeps
// few children (Qt walks them all for each child it moves or paints). A widget holding the focus,
// or out of any window, stays where it is; answers whether the widget is held.
bool holdOutOfSight(QWidget* widget, QWidget* host);
// Whether the widget waits in a holder.
bool isWaiting(const QWidget* widget);
// The window's widget is about to go: the widgets waiting in its holder live on, out of it.
void releaseDetachedWidgets(QWidget* windowWidget);

} // namespace cocoa::appkit
