#pragma once

// The CALayer of a layer-backed view (wantsLayer YES): made on the first request and owned by the
// view; a view without wantsLayer answers nil, as AppKit does. Its cornerRadius rounds the view's own
// drawing; removeAllAnimations ends the view's animator animations at their end values. Main thread.

#include "platform/objc/Types.h"

namespace cocoa::appkit {

// NSView's "layer".
id viewLayer(id view, SEL);
// The view is going: its layer, should someone still hold it, belongs to no view from now on.
void viewLayerGone(id view);
// The corner radius the view's drawing is rounded by; 0 without a layer.
double viewCornerRadius(id view);

} // namespace cocoa::appkit
