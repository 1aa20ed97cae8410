#pragma once

// A scoped AppKit drawing context on a framework Graphics, so that AppKit drawing (NSColor fills,
// NSImage drawing) lands in a picture or a canvas. Main thread: AppKit's current context is per
// thread.

#include "platform/rendo/graphics/Graphics.h"

namespace KIVO {

// Makes an AppKit context on the Graphics' CGContext current, after saving AppKit's graphics state,
// and answers True. When that CGContext is already the current context's (inside a view's own
// drawing) it changes nothing and answers False; the caller then draws all the same.
bool beginNSDrawing(const rendo::Ref<rendo::Graphics>& graphics, bool flipped);
// Puts back the context that was current before the matching beginNSDrawing; only after True.
void endNSDrawing(const rendo::Ref<rendo::Graphics>& graphics);

} // namespace KIVO
