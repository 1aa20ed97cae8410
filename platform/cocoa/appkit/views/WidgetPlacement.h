#pragma once

// Widgets follow their views' frames lazily. Storing a frame costs little; moving a Qt widget costs
// far more (invalidation, move and resize events), and a layout pass writes each frame several
// times. So setFrame:, setFrameSize: and setBounds: only note the view, and the noted widgets are
// placed once: before the next update, expose or input event of any window (an application event
// filter, so Qt paints and hit-tests placed widgets), at the end of the current turn of the event
// loop, or when code asks for a view's widget. Never while a widget paints: what a paint moves
// follows after it, and the moved widgets paint again then, not from inside the paint.
//
// What of a host is in sight is the part of its widget that its ancestors' widgets leave visible: a
// document taller than its clip view keeps widgets only for the views in the clip view's rectangle,
// and moving or resizing a widget places its subviews again. A widget that lies wholly outside its
// host's sight both where it is and where its frame puts it stays where it is ("parked"): Qt neither paints
// nor hits anything there, so moving thousands of rows out of sight costs no widget moves. A parked widget is
// placed exactly when its host changes size or bounds (its subviews are placed again) and when code asks for
// it (placeWidgetExactly).
//
// A parked widget of a view that clips waits in its window's holder (DetachedWidgets.h) rather than
// in its host, so a host of thousands of views keeps in its widget only those in sight: Qt walks
// every child of a widget for each child it moves and for each paint. It comes back into its host,
// in its place among its siblings, when its frame brings it into sight or code asks for it.
//
// Main thread only.

#include "platform/objc/Types.h"

class QRect;
class QWidget;

namespace cocoa::appkit {

// The view's frame changed (`widget`), or its size or bounds (`subviews`).
void noteUnplaced(id view, bool widget, bool subviews);
// The view was added back to its superview: its widget takes its place among its siblings' when
// the widgets are next placed.
void noteRestack(id view);
// Gives the view's widget `rect` in its host. Which of its subviews stay out of sight was decided
// against the widget's size, which may not have followed its frame yet: when the size changes, the
// subviews are placed again.
void setWidgetGeometry(id view, const QRect& rect);
// The widgets already made in `view`'s widget, and their own, take their frames' places now: before
// the view's widget shows in another parent, where they would show at the places they had and lay
// out what they host (a text view's text) at that size, then again once placed.
void placeMadeSubviewWidgets(id view);
// The view goes: it leaves the list.
void forgetUnplaced(id view);
// Places every noted widget now, unless a widget is painting.
void placeWidgetsNow();
// The widgets are placed before the next update, expose or input event, or at the end of the turn
// of the event loop, with nothing noted: for work done with the placement (AncestorDrawing.h).
void requestPlacement();
// Places the view's widget and its ancestors' where their frames say, parked or not.
void placeWidgetExactly(id view);
// Whether the view's widget waits outside its host, out of sight.
bool isHeldOutOfSight(id view);
// Whether the view's widget waits out of sight and its frame keeps it out of `host`.
bool staysOutOfSight(id view, QWidget* host);
// The part of `host` in sight, in its coordinates: its rectangle clipped by its ancestors' up to its
// window (all of it while it waits out of sight).
QRect sightOf(const QWidget* host);

// Whether Qt is painting a view's widget now.
bool isPaintingWidgets();

// Lives while Qt paints a view's widget.
class PaintingScope {
public:
    PaintingScope();
    ~PaintingScope();
    PaintingScope(const PaintingScope&) = delete;
    PaintingScope& operator=(const PaintingScope&) = delete;
};

} // namespace cocoa::appkit
