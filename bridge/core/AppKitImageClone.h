#pragma once

// A copy of an NSImage that can be resized on its own, for menus and lists that show a file's icon
// at their own size. Main thread only.

#include "platform/objc/ObjC.h"

namespace AppKit {

// A new autoreleased image of the same size and template flag sharing the source's representations;
// setting the copy's size leaves the source as it was.
id NSImageClone(id image);

} // namespace AppKit
