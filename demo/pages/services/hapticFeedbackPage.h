#pragma once

// The haptic feedback page, a flex-view item; it shows its name until the page's own work comes.

#include "demo/pages/PageStandIn.h"

class hapticFeedbackPage : public demo::itemPageStandIn {
public:
    hapticFeedbackPage()
        : itemPageStandIn("hapticFeedbackPage") {}
};
