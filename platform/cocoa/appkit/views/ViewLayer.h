#pragma once

// CALayer: the layer of a layer-backed view (wantsLayer YES), made on the first request and owned by
// the view (a view without wantsLayer answers nil, as AppKit does), and layers made with +layer that
// code adds below it with addSublayer:. Nothing composites layers on their own: the view draws its
// layer tree when it draws. Its own layer's background goes under the view's drawing, its sublayers
// (background, rounded corners, border, then their own sublayers) over it; the own layer's
// cornerRadius rounds the view's drawing. Layer geometry counts in the view's bounds, so it follows
// the view's flippedness, and a sublayer's in its superlayer's bounds, with the anchor at the centre.
//
// Setting a sublayer's position or transform animates it implicitly over 0.25 s on Qt's animation
// clock. As in Core Animation the animation begins when the changes of the current turn of the event
// loop are committed (a queued call): reading the property answers the value set at once,
// presentationLayer the value shown, and removeAllAnimations shows the value set, ending what runs and
// dropping what waits. The view's own layer does not animate; its removeAllAnimations ends the view's
// animator animations at their end values. Main thread.

#include "platform/objc/Types.h"

class QPainter;

namespace cocoa::appkit {

// How long an implicit animation runs, in milliseconds.
inline constexpr int kImplicitAnimationMilliseconds = 250;

// NSView's "layer".
id viewLayer(id view, SEL);
// The view is going: its layer, should someone still hold it, belongs to no view from now on.
void viewLayerGone(id view);
// Whether the view is layer-backed and its layer has been made, so that its parts may draw.
bool hasDrawnLayer(id view);
// The corner radius the view's drawing is rounded by; 0 without a layer.
double viewCornerRadius(id view);

// Draw the view's layer tree around its drawing, on a painter set to the view's bounds; each does
// nothing for a view without a layer.
void drawLayerUnderContent(id view, QPainter& painter);
void drawLayerOverContent(id view, QPainter& painter);

} // namespace cocoa::appkit
