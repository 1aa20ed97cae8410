#pragma once

// AppKit's compositing operations as CoreGraphics blend modes.

#include "platform/cocoa/appkit/drawing/AppKitDrawing.h"
#include "platform/cocoa/coregraphics/CGBase.h"

namespace cocoa::drawing {

bool isCompositingOperation(NSUInteger operation);
// Raises NSInvalidArgumentException, naming `function`, for a value that is no operation.
void requireCompositingOperation(NSUInteger operation, const char* function);
CGBlendMode blendModeFor(NSCompositingOperation operation);

} // namespace cocoa::drawing
