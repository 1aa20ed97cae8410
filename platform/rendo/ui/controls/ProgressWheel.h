#pragma once

// The spinning wheel that shows work in progress: 16 points. Its Handle is an NSProgressIndicator in
// the spinning style, indeterminate and animating when made, which keeps what AppKit code sets:
// indeterminate, the range, the value and the animation. Indeterminate, the wheel turns while it
// animates and shows; determinate, it shows a pie of the value within the range.

#include "platform/rendo/ui/controls/HostedControl.h"

namespace rendo {

class ProgressWheel : public HostedControl {
public:
    ProgressWheel();

protected:
    void nativeViewChanged(SEL setter) override;

private:
    bool m_animating { true };
};

} // namespace rendo
