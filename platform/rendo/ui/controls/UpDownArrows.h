#pragma once

// Two small arrows, one above the other, that step a value the owner keeps: a press on the upper
// raises Up, on the lower Down, again and again while the button is held. Its Handle is an
// NSStepper.

#include "platform/rendo/ui/controls/HostedControl.h"

namespace rendo {

class UpDownArrows : public HostedControl {
public:
    Event<void(), UpDownArrows> Up { this, "Up" };
    Event<void(), UpDownArrows> Down { this, "Down" };

    UpDownArrows();

protected:
    virtual void onUp() { Up.raise(); }
    virtual void onDown() { Down.raise(); }
};

} // namespace rendo
