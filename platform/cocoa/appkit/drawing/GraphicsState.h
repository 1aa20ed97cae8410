#pragma once

// The current NSGraphicsContext of this thread and the AppKit state each context keeps beside its
// CGContext's own (colours set with NSColor, compositing operation, pattern phase, ...).
//
// The current context is the one made current with setCurrentContext: or a GraphicsContextScope;
// when none was, and a view is drawing (DrawingContext.h), a context on that view's painter, made
// when first asked for and detached as soon as the drawing surface changes. Every function here
// works on the calling thread's state only.

#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/cocoa/coregraphics/CGBase.h"
#include "platform/cocoa/foundation/Retained.h"

namespace cocoa::drawing {

struct PaintState {
    Retained fill;   // NSColor; nil draws black
    Retained stroke; // NSColor; nil draws black
    NSCompositingOperation operation = NSCompositingOperationSourceOver;
    NSImageInterpolation interpolation = NSImageInterpolationDefault;
    bool antialias = true;
    NSPoint patternPhase {};
};

id currentGraphicsContext();
void setCurrentGraphicsContext(id context);
// What [NSGraphicsContext saveGraphicsState] and restoreGraphicsState do: remember the current
// context and save its state; put both back.
void saveCurrentGraphicsState();
void restoreCurrentGraphicsState();

// A new autoreleased NSGraphicsContext on `context` (retained).
id makeGraphicsContext(CGContextRef context, bool flipped);
// The context draws in a window (isDrawingToScreen).
void markDrawingToScreen(id graphicsContext);
CGContextRef cgContextOf(id graphicsContext);
PaintState& paintStateOf(id graphicsContext);
bool isGraphicsContext(id object);

// The current context's CGContext and state; null when there is no current context.
CGContextRef currentCGContext();
PaintState* currentPaintState();

} // namespace cocoa::drawing
