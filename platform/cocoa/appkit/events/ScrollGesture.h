#pragma once

// The phases of a touchpad scroll, as AppKit reports them. Qt reports a scroll as ScrollBegin,
// ScrollUpdate..., then, where the platform has momentum, ScrollMomentum..., and ScrollEnd; AppKit
// ends the touch phase before momentum begins and ends the momentum in a phase of its own:
//
// | Qt input                  | state before   | NSEvents sent (phase/momentumPhase)          | after     |
// |---------------------------|----------------|----------------------------------------------|-----------|
// | ScrollBegin               | Momentum       | 0/8 (ends the momentum), then 1/0            | Touching  |
// | ScrollBegin, Update       | any other      | 1/0, 4/0                                     | Touching  |
// | ScrollMomentum            | Touching       | 8/0, then 0/1                                | Momentum  |
// | ScrollMomentum            | Momentum       | 0/1 for the first, then 0/4                  | Momentum  |
// | ScrollEnd                 | Touching       | 8/0; with speed, momentum is synthesised     | Momentum  |
// | ScrollEnd                 | Momentum       | 0/8                                          | Idle      |
// | window hidden/deactivated | Touching       | 16/0                                         | Idle      |
// | window hidden/deactivated | Momentum       | 0/8 (synthesised momentum stops)             | Idle      |
//
// Linux touchpads give no momentum: a gesture that ends while the fingers still move (the last
// updates average at least kMomentumThreshold points each) continues with ScrollMomentum input the
// platform makes itself, one per 1/60 s, each delta kMomentumDecay of the one before, until the
// delta rounds to zero, then ScrollEnd. The first is posted before the gesture's end is handed on,
// so code that looks ahead for the next scroll event while handling the end finds it. Main thread
// only.

#include "platform/objc/Types.h"

#include <memory>

class QWheelEvent;
class QWidget;

namespace cocoa::appkit {

struct HostedInput;

inline constexpr double kMomentumThreshold = 2.0;
inline constexpr double kMomentumDecay = 0.92;

// Sends the NSEvents for Qt's wheel input on `receiver` (table above).
void dispatchScrollInput(QWidget& receiver, QWheelEvent& event, id window,
                         std::shared_ptr<HostedInput> hosted);

} // namespace cocoa::appkit
