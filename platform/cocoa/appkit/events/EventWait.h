#pragma once

// -[NSApplication nextEventMatchingMask:untilDate:inMode:dequeue:]: runs the event loop until an
// input event of the mask arrives or the time is up. Input that arrives meanwhile keeps its place:
// it is held back and handed on afterwards, in order, with the matching event itself unless it was
// to be dequeued. Timers and drawing go on while waiting.

#include "platform/objc/Types.h"

namespace cocoa::appkit {

// The matching event (autoreleased), or nil when none came within `seconds`.
id waitForEvent(NSUInteger mask, double seconds, bool dequeue);

} // namespace cocoa::appkit
