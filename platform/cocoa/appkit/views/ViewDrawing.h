#pragma once

// Drawing a view's widget. Before drawing, the view is asked wantsDefaultClipping (NO lets its
// subviews draw outside it) and isOpaque (YES: nothing behind it is drawn); then drawRect: runs
// with the dirty rectangle in the view's coordinates, on a painter set to them, as the current
// drawing surface; last, the focus ring of a subview that has the keyboard focus is drawn around it.

#include "platform/cocoa/foundation/NSGeometry.h"

#include <QTransform>

#include <cstddef>
#include <optional>

class QPainter;
class QObject;
class QRect;
class QWidget;

namespace cocoa::appkit {

class ViewWidget;

// How far a focus ring reaches outside the shape it goes round, in points.
constexpr int kFocusRingWidth = 3;

void drawView(id view, ViewWidget& widget, const QRect& dirty);
// The view's own drawing (drawRect: with its layer's parts) on `painter`, set to the coordinates of
// `area`, the view's rectangle; `dirty` in the same coordinates. A layer-backed view, or one that
// draws in an image of its own, draws the dirty part into a transparent image laid over the rest.
void drawViewContent(id view, QPainter& painter, const QRect& area, const QRect& dirty);
// The bytes of the buffer that layers drawn one after another share: as large as the largest layer
// drawn since painting last rested, and given back (0) once it has rested a quarter of a second.
std::size_t sharedLayerBytes();
// Marks `drawRect` as a drawRect: implementation that only draws over what lies beneath (no copy or
// clear blend modes): a layer-backed view it draws gains nothing from an image of its own, as its
// layer goes over the window the same way, and draws straight onto the painter.
void noteDrawsOnlyOver(IMP drawRect);

// From the view's bounds to its widget's coordinates.
QTransform boundsTransform(id view);

// Marks the view (or a rectangle of its bounds) for drawing.
void invalidate(id view, std::optional<NSRect> rect = std::nullopt);
// Marks the view and every view under it.
void invalidateTree(id view);
// Gives the widget the view's tool tip, opacity and whether it takes drops; a view an ancestor
// draws gets a widget of its own for any of them.
void syncWidgetState(id view);
// The ring of `view` appears or goes: its host redraws.
void invalidateFocusRing(id view);
// The widget that draws the ring of a focused view with a widget of its own lies over the other
// children of that widget's parent: it comes back on top whenever they are restacked, and the
// stacking of the views' widgets passes over it.
void keepFocusRingOnTop(QWidget* host);
bool isFocusRingWidget(const QObject* object);
// The view a focus ring goes around while `responder` has the focus: the scroll view whose document
// it is, else the responder itself.
id focusRingViewOf(id responder);

} // namespace cocoa::appkit
