#pragma once

// The event monitoring page, a page container; it shows its name until the page's own work comes.

#include "demo/pages/PageStandIn.h"

class NSEventMonitoringPage : public demo::containerPageStandIn {
public:
    NSEventMonitoringPage()
        : containerPageStandIn("NSEventMonitoringPage") {}
};
