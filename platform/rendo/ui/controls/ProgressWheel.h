#pragma once

// The spinning wheel that shows work in progress without a measure: 16 points, turning while it is
// visible. Its Handle is an NSProgressIndicator in the spinning style, indeterminate and animating,
// so AppKit code that reads it finds a spinner.

#include "platform/rendo/ui/controls/HostedControl.h"

namespace rendo {

class ProgressWheel : public HostedControl {
public:
    ProgressWheel();
};

} // namespace rendo
