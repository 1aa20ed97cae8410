#pragma once

// What an NSEvent carries; the stand-in makes events from Qt's input (QtEventTranslation.h).

#include "platform/cocoa/foundation/NSGeometry.h"

#include <memory>
#include <string>

namespace cocoa::appkit {

struct HostedInput;

struct EventData {
    NSUInteger type { 0 };
    // In the window's base coordinates (origin bottom left).
    NSPoint locationInWindow {};
    NSUInteger modifierFlags { 0 };
    unsigned short keyCode { 0 };
    std::string characters;
    std::string charactersIgnoringModifiers;
    bool isARepeat { false };
    NSInteger clickCount { 0 };
    NSInteger buttonNumber { 0 };
    double scrollingDeltaX { 0 };
    double scrollingDeltaY { 0 };
    double deltaX { 0 };
    double deltaY { 0 };
    bool hasPreciseScrollingDeltas { false };
    NSUInteger phase { 0 };
    NSUInteger momentumPhase { 0 };
    double magnification { 0 };
    double rotation { 0 };
    // Seconds since the system started.
    double timestamp { 0 };
    id window { nil };
    // The Qt input of a hosted widget this event was made from (views/HostedWidget.h); none for the
    // input of the views' own widgets.
    std::shared_ptr<HostedInput> hostedInput;
};

// A new autoreleased NSEvent (which retains the window).
id makeEvent(const EventData& data);
const EventData& eventData(id event);
double currentTimestamp();

} // namespace cocoa::appkit
