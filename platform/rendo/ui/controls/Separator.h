#pragma once

// A line across the control's longer side.

#include "platform/rendo/ui/controls/HostedControl.h"

namespace rendo {

class Separator : public HostedControl {
public:
    Separator();

protected:
    void resized() override;
};

} // namespace rendo
