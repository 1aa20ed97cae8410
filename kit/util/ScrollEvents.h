#pragma once

// The scroll event AppKit is dispatching, as the kit's views that scroll themselves read it, and the
// look-ahead that tells a touchpad gesture's end from a pause before its momentum. Main thread.

#include "platform/objc/Types.h"

#include <cstdint>

namespace KIVO {

struct CurrentScrollEvent {
    // Points, positive towards the top: precise deltas as they come, a wheel's lines × the line step.
    double deltaY { 0 };
    // Likewise sideways, positive towards the left.
    double deltaX { 0 };
    // A touchpad's event (subtype 1), which carries the gesture's phases.
    bool phased { false };
    NSUInteger phase { 0 };
    NSUInteger momentumPhase { 0 };
};

// Read from the shared application's currentEvent.
CurrentScrollEvent currentScrollEvent(std::int64_t lineStep);

// Whether another scroll event arrives within `seconds` (in the event-tracking mode); it stays queued
// and is handled in its turn.
bool scrollEventFollows(double seconds);

} // namespace KIVO
