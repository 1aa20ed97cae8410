#pragma once

// The script page, a page container; it shows its name until the page's own work comes.

#include "demo/pages/PageStandIn.h"

class pageAppleScript : public demo::containerPageStandIn {
public:
    pageAppleScript()
        : containerPageStandIn("pageAppleScript") {}
};
