#pragma once

// The message dialogs page, a flex-view item; it shows its name until the page's own work comes.

#include "demo/pages/PageStandIn.h"

class pageNSAlerts : public demo::itemPageStandIn {
public:
    pageNSAlerts()
        : itemPageStandIn("pageNSAlerts") {}
};
