#pragma once

// Views drawn by an ancestor's widget. A Qt widget for each view costs Qt's region arithmetic over
// the sibling widgets, and a move, a resize and a paint event for each one, so a view that only
// draws itself (a canvas) may go without one: while neither it, its siblings nor any view under
// them needs a widget of its own, its nearest ancestor with a widget draws it, after its own
// drawing, then its subviews over it, in order, each clipped to its view and to what is dirty.
// Moving such a view marks where it stood and where it stands for drawing, nothing more. Input
// reaches the ancestor's widget and goes to the view the view tree's hit test finds, as all input
// does; the views drawn there hear the pointer entering and leaving their frames.
//
// A view needs a widget of its own when it hosts a Qt widget, lets its subviews draw outside it, has
// a tool tip, takes drops, is translucent, has an appearance of its own, or code asks for its widget.
// Then its siblings and its ancestors get widgets too, so stacking among siblings stays Qt's; a
// widget once made stays. A layer-backed view needs none: its layer is an image drawn with it.
//
// Main thread only.

#include "platform/objc/Types.h"

#include <QRect>

#include <optional>

class QEvent;
class QPainter;

namespace cocoa::appkit {

class ViewWidget;

// Lets the view go without a widget of its own while nothing above says otherwise.
void allowDrawingByAncestor(id view);
// Whether an ancestor's widget draws the view.
bool drawnByAncestor(id view);
// The view whose widget draws `view`: the view itself, or its nearest ancestor not drawn by another.
id drawingViewOf(id view);
// The view needs a widget of its own (a tool tip, a widget code asked for).
void needOwnWidget(id view);
// The view's subviews need widgets of their own (it hosts a Qt widget, or does not clip).
void giveSubviewsOwnWidgets(id view);
// `view` is joining `superview`: its siblings get widgets if it cannot go without one.
void noteJoining(id superview, id view);

// The view's rectangle in the widget of the view that draws it; nullopt while that has no widget.
std::optional<QRect> drawnRect(id view);
// Marks `rect` of the view's rectangle (in its own widget-like coordinates: points from its top
// left), or all of it, for drawing by the widget that draws it.
void markDrawnArea(id view, std::optional<QRect> rect = std::nullopt);
// Before a frame change: where a view drawn by an ancestor stands is marked, once until it is placed.
void noteDrawnMoving(id view);
// When its widget would be placed: where the view stands now is marked.
void placeDrawn(id view);
// When the subviews' widgets of a view whose widget draws its subviews would be placed (its size or
// bounds changed): the view is marked whole.
void placeDrawnSubviews(id view);
// The view goes.
void forgetDrawn(id view);
// Whether marks made by moves wait to go to Qt; they go with the next placement of the widgets.
bool drawnMarksPending();
void flushDrawnMarks();

// Draws the subviews of `view` that its widget draws, over what it drew; `dirty` in the widget.
void drawSubviewsByAncestor(id view, QPainter& painter, const QRect& dirty);
// Tells the views drawn by the widget the pointer entering and leaving them, from Qt's crossing and
// move events on it.
void trackDrawnHover(ViewWidget& widget, const QEvent& event);

} // namespace cocoa::appkit
